// A file's kind, the one rule of the upload form, the previews' badges, the viewer's filter and the
// stand-in server: the file name's extension when it has one, else the one its MIME type gives,
// else "file". It imports nothing, so the stand-in server runs the same code.

export type FileFamily = "pdf" | "doc" | "xls" | "ppt" | "video" | "audio" | "image" | "zip" | "code" | "text" | "other";

// An extension is one to five letters or digits, at least one a letter: "Rapport v1.2" and
// "Note 3.5 finale" have none.
const EXTENSION = /^(?=[a-z0-9]*[a-z])[a-z0-9]{1,5}$/;

/** The lower-cased extension of a file name, or "" when the name has none. */
export function fileNameExtension(name: string | null | undefined): string {
  const text = name ?? "";
  const dot = text.lastIndexOf(".");
  if (dot <= 0) return "";
  const ext = text.slice(dot + 1).toLowerCase();
  return EXTENSION.test(ext) ? ext : "";
}

const MIME_EXTENSIONS: Record<string, string> = {
  "application/pdf": "pdf",
  "application/msword": "doc",
  "application/vnd.openxmlformats-officedocument.wordprocessingml.document": "docx",
  "application/vnd.oasis.opendocument.text": "odt",
  "application/rtf": "rtf",
  "application/vnd.ms-excel": "xls",
  "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet": "xlsx",
  "application/vnd.oasis.opendocument.spreadsheet": "ods",
  "application/vnd.ms-powerpoint": "ppt",
  "application/vnd.openxmlformats-officedocument.presentationml.presentation": "pptx",
  "application/vnd.oasis.opendocument.presentation": "odp",
  "application/zip": "zip",
  "application/x-7z-compressed": "7z",
  "application/gzip": "gz",
  "application/json": "json",
  "application/xml": "xml",
  "image/jpeg": "jpg",
  "image/svg+xml": "svg",
  "audio/mpeg": "mp3",
  "text/plain": "txt",
  "text/csv": "csv",
  "text/html": "html",
  "text/markdown": "md",
  "text/xml": "xml",
};

/** The extension a MIME type gives ("image/jpeg" → "jpg", "video/webm" → "webm"), or "". */
export function mimeExtension(mimeType: string | null | undefined): string {
  const mime = (mimeType ?? "").toLowerCase().split(";")[0]!.trim();
  const known = MIME_EXTENSIONS[mime];
  if (known) return known;
  const media = /^(?:image|video|audio)\/(?:x-)?([a-z0-9]+)$/.exec(mime);
  return media && EXTENSION.test(media[1]!) ? media[1]! : "";
}

/** The file's kind: its name's extension, else its MIME type's, else "file". */
export function fileKind(name: string | null | undefined, mimeType: string | null | undefined): string {
  return fileNameExtension(name) || mimeExtension(mimeType) || "file";
}

const FAMILY_EXTENSIONS: readonly [FileFamily, readonly string[]][] = [
  ["pdf", ["pdf"]],
  ["doc", ["doc", "docx", "odt", "rtf"]],
  ["xls", ["xls", "xlsx", "ods", "csv", "tsv"]],
  ["ppt", ["ppt", "pptx", "odp", "key"]],
  ["video", ["mp4", "mov", "webm", "mkv", "avi", "ogv"]],
  ["audio", ["mp3", "wav", "flac", "ogg", "oga", "m4a", "aac", "opus"]],
  ["image", ["png", "jpg", "jpeg", "gif", "webp", "svg", "bmp", "tif", "tiff", "heic", "avif"]],
  ["zip", ["zip", "7z", "tar", "gz", "rar"]],
  ["code", ["js", "ts", "tsx", "jsx", "html", "htm", "css", "json", "xml", "md", "py", "rs", "go"]],
  ["text", ["txt", "log"]],
];

const FAMILY_OF_EXTENSION = new Map(FAMILY_EXTENSIONS.flatMap(([family, exts]) => exts.map((ext) => [ext, family] as const)));

function familyOfMime(mime: string): FileFamily | null {
  if (mime === "application/pdf") return "pdf";
  if (mime.startsWith("video/")) return "video";
  if (mime.startsWith("audio/")) return "audio";
  if (mime.startsWith("image/")) return "image";
  if (mime.includes("word") || mime.includes("opendocument.text")) return "doc";
  if (mime.includes("sheet") || mime.includes("excel")) return "xls";
  if (mime.includes("presentation") || mime.includes("powerpoint")) return "ppt";
  if (mime.includes("zip") || mime.includes("compressed") || mime.includes("archive")) return "zip";
  if (mime.startsWith("text/")) return /javascript|html|css|xml/.test(mime) ? "code" : "text";
  return null;
}

/** The family of a file's kind, for its colours, icon and the viewer's filter; the MIME type only without a known extension. */
export function fileFamily(name: string | null | undefined, mimeType: string | null | undefined): FileFamily {
  return FAMILY_OF_EXTENSION.get(fileNameExtension(name)) ?? familyOfMime((mimeType ?? "").toLowerCase()) ?? "other";
}
