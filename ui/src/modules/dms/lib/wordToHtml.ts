// A Word document as HTML, with mammoth loaded on first use. The result still has to go through
// `sanitizeHtml` before it reaches the page.
import { checkUnpackable } from "./rawLimits";

type Mammoth = typeof import("mammoth");
let loading: Promise<Mammoth> | null = null;

function loadMammoth(): Promise<Mammoth> {
  loading ??= import("mammoth").then((module) => ((module as { default?: Mammoth }).default ?? module) as Mammoth);
  loading.catch(() => (loading = null));
  return loading;
}

export async function wordToHtml(bytes: ArrayBuffer): Promise<string> {
  checkUnpackable(new Uint8Array(bytes));
  const mammoth = await loadMammoth();
  // The browser build reads `arrayBuffer`, the Node build (unit tests) `buffer`.
  const input = { arrayBuffer: bytes, buffer: bytes } as unknown as Parameters<Mammoth["convertToHtml"]>[0];
  const { value } = await mammoth.convertToHtml(input);
  return value;
}
