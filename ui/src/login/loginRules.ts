// Pure rules of the login window.
import type { Company } from "../bridge";

/** What the picker offers when the user has no company at all. */
export const PLACEHOLDER_COMPANY: Company = { id: "default", name: "My Company", permissions: [] };

export function pickerCompanies(companies: readonly Company[]): readonly Company[] {
  return companies.length === 0 ? [PLACEHOLDER_COMPANY] : companies;
}

export function avatarInitials(username: string): string {
  return username.slice(0, 2).toUpperCase();
}

export function hasEmptyField(email: string, password: string): boolean {
  return email === "" || password === "";
}

/**
 * Whether a password field that held the saved password still holds some of it after an edit.
 * An edit keeps a head and a tail of the old text; only when both are gone is the field wholly
 * the user's own typing.
 */
export function keepsSavedText(before: string, after: string): boolean {
  if (after === "") return false;
  let head = 0;
  while (head < before.length && head < after.length && before[head] === after[head]) head++;
  let tail = 0;
  while (
    tail < before.length - head &&
    tail < after.length - head &&
    before[before.length - 1 - tail] === after[after.length - 1 - tail]
  )
    tail++;
  return head + tail > 0;
}

/** The longest sign-in failure the form shows, in characters. */
export const MAX_SIGN_IN_MESSAGE = 300;
// Only this much of a rejection is looked at, however much arrived.
const MAX_READ = 16 * 1024;

// The host's codes for a sign-in it refused; each has its text in the window's catalogue.
const SIGN_IN_FAILURES: readonly string[] = [
  "connection_failed",
  "too_many_attempts",
  "account_inactive",
  "bad_credentials",
  "sign_in_failed",
  "unreadable_answer",
  "token_not_stored",
];

export interface CodedSignInFailure {
  /** The catalogue key of the failure's text. */
  key: string;
  /** What the host told after its text, as one plain line, for the catalogue texts that show it
   * (the server's reason; never the transport's own text, which names the address). */
  detail: string;
}

/** A sign-in rejection the host coded, for the window to word in its own language; null for any other. */
export function codedSignInFailure(rejection: unknown): CodedSignInFailure | null {
  if (typeof rejection !== "object" || rejection === null) return null;
  const { code, detail } = rejection as { code?: unknown; detail?: unknown };
  if (typeof code !== "string" || !SIGN_IN_FAILURES.includes(code)) return null;
  return { key: `login.signIn.${code}`, detail: typeof detail === "string" ? signInMessage(detail, "") : "" };
}

/**
 * A sign-in failure as the form shows it: one line of plain text, markup taken out, at most
 * MAX_SIGN_IN_MESSAGE characters; the fallback when nothing readable is left.
 */
export function signInMessage(text: string, fallback = "Authentication failed"): string {
  const plain = text
    .slice(0, MAX_READ)
    .replace(/<[a-zA-Z/!?][^>]*(>|$)/g, " ")
    .replace(/[\s\p{Cc}]+/gu, " ")
    .trim();
  if (plain === "") return fallback;
  const chars = Array.from(plain);
  return chars.length > MAX_SIGN_IN_MESSAGE ? `${chars.slice(0, MAX_SIGN_IN_MESSAGE - 1).join("")}…` : plain;
}
