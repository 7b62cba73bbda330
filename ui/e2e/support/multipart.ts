// Reads the parts of a multipart request the page sent (routed, so its files come with it), and the size
// of a JPEG part.
import type { BrowserContext, Page, Request } from "playwright-core";

/**
 * Routes `target`'s requests to `url` through the test, unchanged. Only while a route is set does
 * a request event carry its body whole, files included, and do workers started inside workers keep
 * their requests out of the events.
 */
export async function interceptRequests(target: Page | BrowserContext, url: RegExp): Promise<void> {
  await target.route(url, (route) => route.fallback());
}

export interface Part {
  filename?: string;
  type?: string;
  /** The part's bytes as latin1 text (one character per byte). */
  text: string;
}

export function partsOf(request: Request): Map<string, Part> {
  const body = request.postDataBuffer()?.toString("latin1") ?? "";
  const boundary = /boundary=(.+)$/.exec(request.headers()["content-type"] ?? "")?.[1] ?? "";
  const parts = new Map<string, Part>();
  for (const chunk of body.split(`--${boundary}`)) {
    const [head, ...rest] = chunk.split("\r\n\r\n");
    const name = /name="([^"]+)"/.exec(head)?.[1];
    if (!name) continue;
    parts.set(name, { filename: /filename="([^"]+)"/.exec(head)?.[1], type: /Content-Type: (.+)/i.exec(head)?.[1]?.trim(), text: rest.join("\r\n\r\n").replace(/\r\n$/, "") });
  }
  return parts;
}

/** Width and height from a JPEG's frame header. */
export function jpegSize(part: Part): { width: number; height: number } | null {
  const bytes = Buffer.from(part.text, "latin1");
  for (let i = 2; i + 9 < bytes.length; ) {
    if (bytes[i] !== 0xff) return null;
    const marker = bytes[i + 1];
    if (marker >= 0xc0 && marker <= 0xc3) return { height: bytes.readUInt16BE(i + 5), width: bytes.readUInt16BE(i + 7) };
    i += 2 + bytes.readUInt16BE(i + 2);
  }
  return null;
}
