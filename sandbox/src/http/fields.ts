import { badRequest } from "./errors.js";

// Readers of JSON body members that answer 400 with the member's name.
export function requiredText(body: Record<string, unknown>, key: string): string {
  const value = body[key];
  if (typeof value !== "string" || value.trim() === "") throw badRequest(`${key} is required`);
  return value.trim();
}

export function optionalText(body: Record<string, unknown>, key: string): string | null {
  const value = body[key];
  if (value === undefined || value === null || value === "") return null;
  if (typeof value !== "string") throw badRequest(`${key} must be a string`);
  return value.trim() || null;
}
