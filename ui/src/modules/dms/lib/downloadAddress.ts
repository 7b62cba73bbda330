import { withoutBidiControls } from "../../../kit/bidiControls";
import { fileNameExtension, mimeExtension } from "../../../kit/fileKind";

// A download address from the server is used only over https, or over http on this machine.
const LOOPBACK = new Set(["127.0.0.1", "localhost", "[::1]"]);

export function checkedDownloadAddress(text: unknown): string | null {
  if (typeof text !== "string" || text === "") return null;
  try {
    const url = new URL(text);
    if (url.protocol === "https:") return url.href;
    if (url.protocol === "http:" && LOOPBACK.has(url.hostname)) return url.href;
  } catch {
    // not an address
  }
  return null;
}

/**
 * A file name for the save dialog made from a document title: no folders or reserved characters,
 * and the stored file's extension (from its type) added when the title has none of its own, so the
 * saved file still opens as what it is.
 */
export function downloadFileName(title: string, mimeType?: string | null): string {
  const cleaned = [...withoutBidiControls(title)]
    .map((c) => (c.charCodeAt(0) < 0x20 || '<>:"/\\|?*'.includes(c) ? "_" : c))
    .join("")
    .replace(/^\.+/, "")
    .trim();
  const name = cleaned || "document";
  const extension = mimeExtension(mimeType);
  return fileNameExtension(name) || !extension ? name : `${name.replace(/\.+$/, "")}.${extension}`;
}
