// The file kind of a document, for its icon: by MIME type first, else by extension.
import { fileExtension } from "./mimeLabel";
import { COLOURS } from "../../../kit/tokens";

export type MimeFamily = "pdf" | "doc" | "xls" | "ppt" | "video" | "audio" | "image" | "zip" | "code" | "text" | "other";

export interface MimeFamilyStyle {
  label: string;
  bg: string;
  color: string;
  icon: "file-text" | "file-spreadsheet" | "file-play" | "file-headphone" | "file-image" | "file-archive" | "file-code-corner" | "file-question-mark";
}

export const mimeFamilies: Record<MimeFamily, MimeFamilyStyle> = {
  pdf: { label: "PDF", bg: COLOURS.red100, color: COLOURS.danger, icon: "file-text" },
  doc: { label: "DOC", bg: COLOURS.blue100, color: COLOURS.blue600, icon: "file-text" },
  xls: { label: "XLS", bg: COLOURS.green100, color: COLOURS.green600, icon: "file-spreadsheet" },
  ppt: { label: "PPT", bg: COLOURS.orange200, color: COLOURS.orange600, icon: "file-text" },
  video: { label: "VIDEO", bg: COLOURS.violet100, color: COLOURS.violet600, icon: "file-play" },
  audio: { label: "AUDIO", bg: COLOURS.amber100, color: COLOURS.warning, icon: "file-headphone" },
  image: { label: "IMG", bg: COLOURS.indigo100, color: COLOURS.indigo600, icon: "file-image" },
  zip: { label: "ZIP", bg: COLOURS.purple100, color: COLOURS.purple500, icon: "file-archive" },
  code: { label: "CODE", bg: COLOURS.cyan100, color: COLOURS.cyan600, icon: "file-code-corner" },
  text: { label: "TXT", bg: COLOURS.grey100, color: COLOURS.muted, icon: "file-text" },
  other: { label: "FILE", bg: COLOURS.grey100, color: COLOURS.muted, icon: "file-question-mark" },
};

function byMime(type: string): MimeFamily | null {
  if (type === "application/pdf") return "pdf";
  if (type.startsWith("video/")) return "video";
  if (type.startsWith("audio/")) return "audio";
  if (type.startsWith("image/")) return "image";
  if (type.includes("word") || type.includes("officedocument.wordprocessingml")) return "doc";
  if (type.includes("sheet") || type.includes("excel") || type.includes("spreadsheetml")) return "xls";
  if (type.includes("presentation") || type.includes("powerpoint")) return "ppt";
  if (type.includes("zip") || type.includes("compressed") || type.includes("archive")) return "zip";
  if (type.startsWith("text/")) return /javascript|html|css|xml/.test(type) ? "code" : "text";
  return null;
}

const BY_EXTENSION: [MimeFamily, string[]][] = [
  ["pdf", ["pdf"]],
  ["doc", ["doc", "docx", "odt", "rtf"]],
  ["xls", ["xls", "xlsx", "ods", "csv", "tsv"]],
  ["ppt", ["ppt", "pptx", "odp", "key"]],
  ["video", ["mp4", "mov", "webm", "mkv", "avi"]],
  ["audio", ["mp3", "wav", "flac", "ogg", "m4a"]],
  ["image", ["png", "jpg", "jpeg", "gif", "webp", "svg", "bmp", "tif", "tiff"]],
  ["zip", ["zip", "7z", "tar", "gz", "rar"]],
  ["code", ["js", "ts", "tsx", "jsx", "html", "css", "json", "xml", "md", "py", "rs", "go"]],
  ["text", ["txt"]],
];

export function getMimeFamily(mime: string | null | undefined, filename: string | null | undefined): MimeFamily {
  const fromMime = byMime((mime ?? "").toLowerCase());
  if (fromMime) return fromMime;
  const ext = fileExtension(filename);
  return BY_EXTENSION.find(([, exts]) => exts.includes(ext))?.[0] ?? "other";
}
