// `fetch`'s shape under the JSON client's bounds, for a caller that reads the answer itself (the
// developer console's client): the body is read within the bounds before the answer is handed on.
import { boundedRequest } from "./boundedRequest";
import { MAX_ANSWER_BYTES, timeoutFor } from "./requestBounds";

function joined(chunks: readonly Uint8Array[]): Uint8Array<ArrayBuffer> {
  const bytes = new Uint8Array(chunks.reduce((sum, chunk) => sum + chunk.length, 0));
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

export async function boundedFetch(url: string, init: RequestInit = {}): Promise<Response> {
  const { signal, ...request } = init;
  const bounds = { timeoutMs: timeoutFor(request.body), maxBytes: MAX_ANSWER_BYTES, signal };
  const { response, chunks } = await boundedRequest(url, () => Promise.resolve(request), bounds);
  const bodyless = response.status === 204 || response.status === 304;
  return new Response(bodyless ? null : joined(chunks), { status: response.status, statusText: response.statusText, headers: response.headers });
}
