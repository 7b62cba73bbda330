// Reads an answer's body as text, stopping at the size bound: a body over it is refused before
// it is all held in memory, whatever the answer claims its length is.
import { RequestFailure } from "./requestFailure";

export async function readBoundedText(response: Response, maxBytes: number): Promise<string> {
  const declared = Number(response.headers.get("Content-Length"));
  if (Number.isFinite(declared) && declared > maxBytes) {
    await response.body?.cancel().catch(() => undefined);
    throw new RequestFailure("tooLarge");
  }
  if (response.body === null) return "";
  const reader = response.body.getReader();
  const decoder = new TextDecoder();
  let received = 0;
  let text = "";
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    received += value.byteLength;
    if (received > maxBytes) {
      await reader.cancel().catch(() => undefined);
      throw new RequestFailure("tooLarge");
    }
    text += decoder.decode(value, { stream: true });
  }
  return text + decoder.decode();
}
