// Answers that never come whole, for testing a client's bounds: a flood of rows far larger than
// any client reads, in chunks of some 64 KB (or of one row each) as fast as the client takes them,
// and a drip of a row every few hundred milliseconds that never ends. Rows are made as they are sent, and sending
// stops when the client goes.
import type { ServerResponse } from "node:http";

export type EndlessKind = "flood" | "drip";
/** How a flood is cut into HTTP chunks: some 64 KB each, or one row each (a few hundred bytes). */
export type FloodChunk = "64k" | "row";

/** About 350 MB of rows: a list no page should ever be sent. */
export const FLOOD_ROWS = 1_000_000;
export const DRIP_EVERY_MS = 300;
const FLOOD_CHUNK_CHARS = 64 * 1024;

const PAD = "x".repeat(300);

function row(index: number): string {
  return `${index === 0 ? "" : ","}{"id":${index + 1},"label":"Row ${index + 1}","pad":"${PAD}"}`;
}

function begin(res: ServerResponse): void {
  // No length: the answer goes chunked.
  res.writeHead(200, { "Content-Type": "application/json; charset=utf-8" });
  res.write('{"data":[');
}

function flood(res: ServerResponse, chunkChars: number): void {
  let sent = 0;
  const pump = () => {
    while (sent < FLOOD_ROWS && !res.destroyed) {
      let chunk = "";
      while (chunk.length < chunkChars && sent < FLOOD_ROWS) chunk += row(sent++);
      if (!res.write(chunk)) return void res.once("drain", pump);
    }
    if (!res.destroyed) res.end(`],"page":1,"limit":${FLOOD_ROWS},"total":${FLOOD_ROWS}}`);
  };
  pump();
}

function drip(res: ServerResponse): void {
  let sent = 0;
  const timer = setInterval(() => res.write(row(sent++)), DRIP_EVERY_MS);
  res.once("close", () => clearInterval(timer));
}

export function sendEndless(res: ServerResponse, kind: EndlessKind, chunk: FloodChunk = "64k"): void {
  begin(res);
  if (kind === "flood") flood(res, chunk === "row" ? 1 : FLOOD_CHUNK_CHARS);
  else drip(res);
}
