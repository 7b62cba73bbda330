// A Word document as HTML, with mammoth loaded on first use. Runs inside the document worker; the
// result still has to go through `sanitizeHtml` before it reaches the page.
import { withinUnpackLimits } from "./rawLimits";

type Mammoth = typeof import("mammoth");
let loading: Promise<Mammoth> | null = null;

function loadMammoth(): Promise<Mammoth> {
  loading ??= import("mammoth").then((module) => ((module as { default?: Mammoth }).default ?? module) as Mammoth);
  loading.catch(() => (loading = null));
  return loading;
}

export async function wordToHtml(bytes: ArrayBuffer): Promise<string> {
  const unpacked = withinUnpackLimits(new Uint8Array(bytes));
  const mammoth = await loadMammoth();
  const owned = unpacked.buffer.slice(unpacked.byteOffset, unpacked.byteOffset + unpacked.byteLength);
  // The browser build reads `arrayBuffer`, the Node build (unit tests) `buffer`.
  const input = { arrayBuffer: owned, buffer: owned } as unknown as Parameters<Mammoth["convertToHtml"]>[0];
  const { value } = await mammoth.convertToHtml(input);
  return value;
}
