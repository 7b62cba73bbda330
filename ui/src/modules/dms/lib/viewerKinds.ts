// Which viewer shows a document, from its MIME type and file name.
import { fileNameExtension } from "../../../kit/fileKind";

export const TEXT_EXTENSIONS = new Set(
  "txt md csv tsv log ini cfg conf js jsx ts tsx json yml yaml xml html htm css scss sass less py rs go java kt kts swift c h cpp hpp cs rb php pl sh bash zsh ps1 sql toml".split(" "),
);
const OFFICE_EXTENSIONS = new Set("doc docx odt rtf xls xlsx ods csv tsv ppt pptx odp key".split(" "));

export type ViewerKind = "image" | "video" | "pdf" | "audio" | "text" | "office" | "other";
export type OfficeInlineKind = "docx" | "xlsx" | "unsupported";

export function isTextDocument(mime: string, filename: string): boolean {
  const type = mime.toLowerCase();
  return type.startsWith("text/") || ["application/json", "application/xml", "application/javascript"].includes(type) || TEXT_EXTENSIONS.has(fileNameExtension(filename));
}

export function isOfficeDocument(mime: string, filename: string): boolean {
  const type = mime.toLowerCase();
  return /word|officedocument\.wordprocessingml|sheet|excel|spreadsheetml|presentation|powerpoint/.test(type) || OFFICE_EXTENSIONS.has(fileNameExtension(filename));
}

export function viewerKind(mime: string | null | undefined, filename: string | null | undefined): ViewerKind {
  const type = (mime ?? "").toLowerCase();
  const name = filename ?? "";
  if (type.startsWith("image/")) return "image";
  if (type.startsWith("video/")) return "video";
  if (type === "application/pdf") return "pdf";
  if (type.startsWith("audio/")) return "audio";
  if (isTextDocument(type, name)) return "text";
  if (isOfficeDocument(type, name)) return "office";
  return "other";
}

export function officeInlineKind(mime: string | null | undefined, filename: string | null | undefined): OfficeInlineKind {
  const type = (mime ?? "").toLowerCase();
  const ext = fileNameExtension(filename);
  if (type.includes("officedocument.wordprocessingml") || type === "application/msword" || ext === "docx" || ext === "doc") return "docx";
  if (type.includes("officedocument.spreadsheetml") || type.includes("excel") || type === "application/vnd.ms-excel" || ext === "xlsx" || ext === "xls") return "xlsx";
  return "unsupported";
}

export const isOfficeInlineSupported = (mime: string | null | undefined, filename: string | null | undefined) =>
  officeInlineKind(mime, filename) !== "unsupported";

export const MAX_TEXT_CHARS = 200_000;
/** Bytes enough for MAX_TEXT_CHARS characters and more, whatever they are: no byte decodes to less than a quarter of one. */
export const MAX_TEXT_BYTES = MAX_TEXT_CHARS * 4;

/** A long text shows its first 200,000 characters and a closing "…". */
export function cutText(text: string): string {
  return text.length > MAX_TEXT_CHARS ? `${text.slice(0, MAX_TEXT_CHARS)}\n…` : text;
}

/** A text file's start, cut as `cutText` says: only that much of the file is read and decoded. */
export async function textPreview(file: Blob): Promise<string> {
  return cutText(await file.slice(0, MAX_TEXT_BYTES).text());
}

/** Above this a raster picture is decoded once into a bitmap and drawn on a canvas: an `<img>` holds the file about three times over while it loads. */
export const CANVAS_PICTURE_BYTES = 64 * 1024 * 1024;
const CANVAS_PICTURE_TYPES = new Set(["image/png", "image/jpeg", "image/webp", "image/bmp"]);

/** Whether a picture of `bytes` is drawn on a canvas; SVG and GIF (vector, animated) keep the `<img>`. */
export const drawsOnCanvas = (mime: string | null | undefined, bytes: number): boolean =>
  bytes > CANVAS_PICTURE_BYTES && CANVAS_PICTURE_TYPES.has((mime ?? "").toLowerCase());
