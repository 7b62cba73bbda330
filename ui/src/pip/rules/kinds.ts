// What kind a document is, for the type filter and for the viewer.
import { fileFamily, fileNameExtension, type FileFamily } from "../../kit/fileKind";

export type PipKind = "image" | "video" | "pdf" | "word" | "excel";

/** Menu order and labels of the type filter. */
export const pipKindLabels: readonly { kind: PipKind; label: string }[] = [
  { kind: "image", label: "Image" },
  { kind: "video", label: "Video" },
  { kind: "pdf", label: "PDF" },
  { kind: "word", label: "Word" },
  { kind: "excel", label: "Excel" },
];

const FILTER_KINDS: Partial<Record<FileFamily, PipKind>> = { image: "image", video: "video", pdf: "pdf", doc: "word", xls: "excel" };

/** The type-filter kind of the document's family; null for a family no filter kind names (audio, archives, text). */
export function pipDocKind(mimeType: string | undefined, title: string): PipKind | null {
  return FILTER_KINDS[fileFamily(title, mimeType)] ?? null;
}

export type DisplayKind = "image" | "video" | "pdf" | "audio" | "word" | "sheet" | "presentation" | "other";

const includesAny = (text: string, parts: readonly string[]) => parts.some((part) => text.includes(part));

/** How the viewer shows a document; the first rule that matches wins. */
export function displayKind(mimeType: string | undefined, fileName: string): DisplayKind {
  const mime = (mimeType ?? "").toLowerCase();
  const ext = fileNameExtension(fileName);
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
