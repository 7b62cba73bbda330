// What kind a document is, for the type filter and for the viewer. Both read the MIME type first
// and the title's extension only as a fallback, each with its own table.

export type PipKind = "image" | "video" | "pdf" | "word" | "excel";

/** Menu order and labels of the type filter. */
export const pipKindLabels: readonly { kind: PipKind; label: string }[] = [
  { kind: "image", label: "Image" },
  { kind: "video", label: "Video" },
  { kind: "pdf", label: "PDF" },
  { kind: "word", label: "Word" },
  { kind: "excel", label: "Excel" },
];

/** The lower-cased part after the last dot, or "" when there is none. */
export function extensionOf(name: string): string {
  const dot = name.lastIndexOf(".");
  return dot < 0 ? "" : name.slice(dot + 1).toLowerCase();
}

const FILTER_EXTENSIONS: Record<string, PipKind> = {
  jpg: "image", jpeg: "image", png: "image", gif: "image", webp: "image", svg: "image",
  mp4: "video", webm: "video", ogg: "video", mov: "video",
  pdf: "pdf",
  xls: "excel", xlsx: "excel", csv: "excel",
  doc: "word", docx: "word", odt: "word",
};

function kindOfMime(mime: string): PipKind | null {
  if (mime.startsWith("image/")) return "image";
  if (mime.startsWith("video/")) return "video";
  if (mime === "application/pdf") return "pdf";
  if (mime.includes("word") || mime.includes("opendocument.text")) return "word";
  if (mime.includes("spreadsheet") || mime.includes("excel")) return "excel";
  return null;
}

/** The type-filter kind; anything unrecognised counts as an image. */
export function pipDocKind(mimeType: string | undefined, title: string): PipKind {
  const byMime = mimeType ? kindOfMime(mimeType) : null;
  return byMime ?? FILTER_EXTENSIONS[extensionOf(title)] ?? "image";
}

export type DisplayKind = "image" | "video" | "pdf" | "audio" | "word" | "sheet" | "presentation" | "other";

const includesAny = (text: string, parts: readonly string[]) => parts.some((part) => text.includes(part));

/** How the viewer shows a document; the first rule that matches wins. */
export function displayKind(mimeType: string | undefined, fileName: string): DisplayKind {
  const mime = (mimeType ?? "").toLowerCase();
  const ext = extensionOf(fileName);
  const noMime = mime === "";
  const byExt = (exts: readonly string[]) => noMime && exts.includes(ext);
  if (mime.startsWith("image/") || byExt(["jpg", "jpeg", "png", "gif", "webp", "bmp", "svg", "tiff", "avif"])) return "image";
  if (mime.startsWith("video/") || byExt(["mp4", "webm", "ogg", "mov", "avi"])) return "video";
  if (mime === "application/pdf" || byExt(["pdf"])) return "pdf";
  if (mime.startsWith("audio/") || byExt(["mp3", "wav", "ogg", "aac", "flac", "m4a"])) return "audio";
  if (includesAny(mime, ["wordprocessingml", "msword"]) || ["doc", "docx", "odt", "rtf"].includes(ext)) return "word";
  if (includesAny(mime, ["spreadsheetml", "excel", "ms-excel"]) || ["xls", "xlsx", "ods", "csv"].includes(ext)) return "sheet";
  if (includesAny(mime, ["presentationml", "powerpoint", "ms-powerpoint"]) || ["ppt", "pptx", "odp"].includes(ext)) {
    return "presentation";
  }
  return "other";
}
