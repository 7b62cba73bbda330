// Which reader an uploaded file goes to: the first matching rule wins.
import { fileKind, fileNameExtension } from "../../../../kit/fileKind";

export type EngineKind = "image" | "pdf" | "text" | "word" | "excel" | "powerpoint" | "none";

export const TEXT_EXTENSIONS = new Set([
  "txt", "md", "csv", "tsv", "log", "ini", "cfg", "conf", "js", "jsx", "ts", "tsx", "json", "yml", "yaml",
  "xml", "html", "htm", "css", "scss", "sass", "less", "py", "rs", "go", "java", "kt", "kts", "swift", "c",
  "h", "cpp", "hpp", "cs", "rb", "php", "pl", "sh", "bash", "zsh", "ps1", "sql", "toml",
]);

const WEB_IMAGES = ["image/jpeg", "image/png", "image/webp", "image/gif"];
const WORD = ["application/vnd.openxmlformats-officedocument.wordprocessingml.document", "application/msword"];
const EXCEL = ["application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "application/vnd.ms-excel"];
const POWERPOINT = ["application/vnd.openxmlformats-officedocument.presentationml.presentation", "application/vnd.ms-powerpoint"];

export function pickEngine(mimeType: string, fileName: string): EngineKind {
  const mime = mimeType.toLowerCase();
  const ext = fileNameExtension(fileName);
  if (WEB_IMAGES.includes(mime)) return "image";
  if (mime === "application/pdf") return "pdf";
  if (mime.startsWith("text/") || ["application/json", "application/xml", "application/javascript"].includes(mime) || TEXT_EXTENSIONS.has(ext)) {
    return "text";
  }
  if (WORD.includes(mime) || ext === "doc" || ext === "docx") return "word";
  if (EXCEL.includes(mime) || ext === "xls" || ext === "xlsx") return "excel";
  if (POWERPOINT.includes(mime) || ext === "ppt" || ext === "pptx") return "powerpoint";
  if (mime.startsWith("image/")) return "image";
  return "none";
}

/** The form's first guess from a chosen file: its name less its extension, and the file's kind. */
export function titleAndType(fileName: string, mimeType: string): { title: string; type: string } {
  const ext = fileNameExtension(fileName);
  return { title: ext ? fileName.slice(0, -ext.length - 1) : fileName, type: fileKind(fileName, mimeType) };
}

/** Over 1 MiB in megabytes with two decimals, else kilobytes with one. */
export function formatSize(bytes: number): string {
  return bytes > 1_048_576 ? `${(bytes / 1_048_576).toFixed(2)} MB` : `${(bytes / 1024).toFixed(1)} KB`;
}
