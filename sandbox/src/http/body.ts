import type { IncomingMessage } from "node:http";
import { HttpError, badRequest } from "./errors.js";

// Bodies beyond this are refused rather than buffered: the sandbox only ever sees small uploads.
const MAX_BODY_BYTES = 20 * 1024 * 1024;

export async function readRaw(req: IncomingMessage, limit = MAX_BODY_BYTES): Promise<Buffer> {
  const chunks: Buffer[] = [];
  let size = 0;
  for await (const chunk of req) {
    const buf = chunk as Buffer;
    size += buf.length;
    if (size > limit) throw new HttpError(413, "Request body too large");
    chunks.push(buf);
  }
  return Buffer.concat(chunks);
}

export function parseJson(raw: Buffer): unknown {
  if (raw.length === 0) throw badRequest("Request body is empty");
  try {
    return JSON.parse(raw.toString("utf8"));
  } catch {
    throw badRequest("Request body is not valid JSON");
  }
}

export function asObject(value: unknown): Record<string, unknown> {
  if (typeof value !== "object" || value === null || Array.isArray(value)) {
    throw badRequest("Request body must be a JSON object");
  }
  return value as Record<string, unknown>;
}
