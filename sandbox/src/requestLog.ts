import type { IncomingHttpHeaders } from "node:http";

// What the log keeps of one request. Credential values never enter it: the Authorization header is
// reduced to whether it was sent, and of a JSON body only the member names and the e-mail address stay.
export interface LogEntry {
  seq: number;
  at: string;
  method: string;
  path: string;
  query: Record<string, string[]>;
  headers: Record<string, string>;
  authorization: boolean;
  body: BodySummary;
  status: number | null;
  /** Set when the client closed the connection before the answer was out: it gave the request up. */
  abandoned?: true;
}

export type BodySummary =
  | { kind: "none" }
  | { kind: "json-object"; keys: string[]; compact: boolean; email?: string }
  | { kind: "json-other"; type: string }
  | { kind: "multipart"; fields: string[] }
  | { kind: "other"; bytes: number };

const SECRET_HEADERS = new Set(["authorization", "proxy-authorization", "cookie"]);

// Oldest entries go first once the log holds this many, so a long session cannot exhaust memory.
const LOG_LIMIT = 5000;

export class RequestLog {
  private entries: LogEntry[] = [];
  private seq = 0;

  constructor(private readonly limit = LOG_LIMIT) {}

  add(entry: Omit<LogEntry, "seq" | "at" | "status">): LogEntry {
    this.seq += 1;
    const full: LogEntry = { seq: this.seq, at: new Date().toISOString(), status: null, ...entry };
    this.entries.push(full);
    if (this.entries.length > this.limit) this.entries.splice(0, this.entries.length - this.limit);
    return full;
  }

  list(): LogEntry[] {
    return this.entries;
  }

  clear(): void {
    this.entries = [];
  }
}

export function loggableHeaders(headers: IncomingHttpHeaders): Record<string, string> {
  const out: Record<string, string> = {};
  for (const [name, value] of Object.entries(headers)) {
    if (SECRET_HEADERS.has(name) || value === undefined) continue;
    out[name] = Array.isArray(value) ? value.join(", ") : value;
  }
  return out;
}

export function summarizeBody(raw: Buffer, contentType: string): BodySummary {
  if (raw.length === 0) return { kind: "none" };
  if (contentType.toLowerCase().startsWith("multipart/")) return { kind: "multipart", fields: [] };
  let value: unknown;
  try {
    value = JSON.parse(raw.toString("utf8"));
  } catch {
    return { kind: "other", bytes: raw.length };
  }
  if (typeof value !== "object" || value === null || Array.isArray(value)) {
    return { kind: "json-other", type: value === null ? "null" : Array.isArray(value) ? "array" : typeof value };
  }
  const record = value as Record<string, unknown>;
  // compact: the text is exactly the minimal JSON form, so no whitespace and no repeated member.
  const compact = raw.toString("utf8") === JSON.stringify(record);
  const summary: BodySummary = { kind: "json-object", keys: Object.keys(record), compact };
  if (typeof record.email === "string") summary.email = record.email;
  return summary;
}

export function queryOf(params: URLSearchParams): Record<string, string[]> {
  const out: Record<string, string[]> = {};
  for (const [key, value] of params) (out[key] ??= []).push(value);
  return out;
}
