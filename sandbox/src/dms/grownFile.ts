// A stored file grown to a given size for measuring how the client copes with large documents,
// still a file of its kind: a PDF gets comment lines and its own trailer again (its cross-reference
// offsets stay true), a text repeats its lines, anything else gets zero bytes after its end (which
// picture and video readers leave unread).

const PDF_TAIL = /startxref\s+(\d+)\s+%%EOF\s*$/;
const LINE = 80;

function comments(bytes: number): Buffer {
  const line = Buffer.from(`%${"x".repeat(LINE - 2)}\n`, "latin1");
  const padding = Buffer.alloc(bytes, " ");
  for (let at = 0; at + LINE <= bytes; at += LINE) line.copy(padding, at);
  padding[bytes - 1] = 0x0a;
  return padding;
}

function repeated(text: Buffer, bytes: number): Buffer {
  const unit = text.length > 0 && text[text.length - 1] === 0x0a ? text : Buffer.concat([text, Buffer.from("\n")]);
  const grown = Buffer.alloc(bytes);
  for (let at = 0; at < bytes; at += unit.length) unit.copy(grown, at, 0, Math.min(unit.length, bytes - at));
  return grown;
}

/** `file` grown to `bytes` (never shrunk) as its MIME type allows. */
export function grownFile(file: Buffer, mimeType: string, bytes: number): Buffer {
  if (bytes <= file.length) return file;
  if (mimeType === "application/pdf") {
    const tail = PDF_TAIL.exec(file.subarray(-64).toString("latin1"));
    if (tail) {
      const trailer = Buffer.from(`\nstartxref\n${tail[1]}\n%%EOF\n`, "latin1");
      return Buffer.concat([file, comments(Math.max(2, bytes - file.length - trailer.length)), trailer]);
    }
  }
  if (mimeType.startsWith("text/")) return repeated(file, bytes);
  return Buffer.concat([file, Buffer.alloc(bytes - file.length)]);
}
