import type { IncomingMessage, ServerResponse } from "node:http";
import { HttpError, badRequest } from "./errors.js";

const MIB = 1024 * 1024;

// Bodies beyond this are refused rather than buffered: the sandbox only ever sees small uploads.
// The library's storage figures tell the pages this limit, so they can refuse a larger file first.
export const MAX_BODY_BYTES = 20 * MIB;

// How long a refused body is still read and dropped after the answer, so that a client busy
// sending it reads the answer instead of meeting a reset.
const LINGER_MS = 10_000;

export class BodyTooLarge extends HttpError {
  constructor(limit: number) {
    super(413, `Request body too large (the limit is ${Math.floor((limit / MIB) * 10) / 10} MB)`);
  }
}

function declaredLength(req: IncomingMessage): number | null {
  const header = req.headers["content-length"];
  if (header === undefined || !/^\d+$/.test(header)) return null;
  return Number(header);
}

/**
 * The whole body, or a BodyTooLarge: at once when the declared length is over the limit (nothing
 * is read), else as soon as a chunked body grows past it. The stream is left open either way, so
 * the answer can still be written; `closeAfterAnswer` ends the connection.
 */
export function readRaw(req: IncomingMessage, limit = MAX_BODY_BYTES): Promise<Buffer> {
  const declared = declaredLength(req);
  if (declared !== null && declared > limit) return Promise.reject(new BodyTooLarge(limit));
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    let size = 0;
    const onData = (chunk: Buffer) => {
      size += chunk.length;
      if (size <= limit) return void chunks.push(chunk);
      req.off("data", onData).off("end", onEnd).off("error", reject);
      reject(new BodyTooLarge(limit));
    };
    const onEnd = () => resolve(Buffer.concat(chunks));
    req.on("data", onData).once("end", onEnd).once("error", reject);
    req.once("close", () => reject(new HttpError(400, "Request body cut short")));
  });
}

/**
 * Answers with "Connection: close" and closes once the answer is out. Whatever the client still
 * sends meanwhile is dropped for a bounded time before the socket goes: closing on unread data
 * resets the connection, and a browser then loses the answer with it (WebKit reports a failed load).
 */
export function closeAfterAnswer(req: IncomingMessage, res: ServerResponse): void {
  res.setHeader("Connection", "close");
  const socket = req.socket;
  req.resume();
  // Node ends the socket through destroySoon when an answer marked "close" is finished.
  socket.destroySoon = () => {
    socket.end();
    setTimeout(() => socket.destroy(), LINGER_MS).unref();
  };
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
