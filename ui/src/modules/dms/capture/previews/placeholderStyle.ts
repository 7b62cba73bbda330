// Which card a file without a rendered picture gets: first matching row wins.
export interface PlaceholderStyle {
  bg: string;
  fg: string;
  label: string;
}

interface Kind {
  matches(mime: string, ext: string): boolean;
  bg: string;
  fg: string;
  /** Used when the extension is empty; null means the label is always this kind's own. */
  fallback: string;
  alwaysFallback?: boolean;
}

const hasAny = (text: string, parts: string[]) => parts.some((part) => text.includes(part));

const KINDS: Kind[] = [
  { matches: (m, e) => m === "application/pdf" || e === "pdf", bg: "#fee2e2", fg: "#dc2626", fallback: "PDF", alwaysFallback: true },
  { matches: (m, e) => m.includes("word") || ["doc", "docx", "odt", "rtf"].includes(e), bg: "#dbeafe", fg: "#2563eb", fallback: "DOC" },
  {
    matches: (m, e) => hasAny(m, ["sheet", "excel", "spreadsheetml"]) || ["xls", "xlsx", "ods", "csv", "tsv"].includes(e),
    bg: "#dcfce7",
    fg: "#16a34a",
    fallback: "XLS",
  },
  {
    matches: (m, e) => hasAny(m, ["presentation", "powerpoint"]) || ["ppt", "pptx", "odp", "key"].includes(e),
    bg: "#fed7aa",
    fg: "#ea580c",
    fallback: "PPT",
  },
  { matches: (m, e) => m.startsWith("video/") || ["mp4", "mov", "webm", "mkv", "avi"].includes(e), bg: "#ede9fe", fg: "#7c3aed", fallback: "VIDEO" },
  { matches: (m, e) => m.startsWith("audio/") || ["mp3", "wav", "flac", "ogg", "m4a"].includes(e), bg: "#fef3c7", fg: "#d97706", fallback: "AUDIO" },
  { matches: (m) => m.startsWith("image/"), bg: "#e0e7ff", fg: "#4f46e5", fallback: "IMG" },
  {
    matches: (m, e) => hasAny(m, ["zip", "compressed", "archive"]) || ["zip", "7z", "tar", "gz", "rar"].includes(e),
    bg: "#f3e8ff",
    fg: "#a855f7",
    fallback: "ZIP",
  },
  {
    matches: (m, e) =>
      m.startsWith("text/") || ["js", "ts", "tsx", "jsx", "html", "css", "json", "xml", "md", "py", "rs", "go", "txt"].includes(e),
    bg: "#f3f4f6",
    fg: "#374151",
    fallback: "TXT",
  },
];
const OTHER: Kind = { matches: () => true, bg: "#f3f4f6", fg: "#6b7280", fallback: "FILE" };

/** The text after the last "."; a name without a dot counts whole. */
export function fileExtension(name: string): string {
  const dot = name.lastIndexOf(".");
  return (dot === -1 ? name : name.slice(dot + 1)).toLowerCase();
}

export function placeholderStyle(mimeType: string, fileName: string): PlaceholderStyle {
  const mime = mimeType.toLowerCase();
  const ext = fileExtension(fileName);
  const kind = KINDS.find((candidate) => candidate.matches(mime, ext)) ?? OTHER;
  const label = kind.alwaysFallback || ext === "" ? kind.fallback : ext.toUpperCase();
  return { bg: kind.bg, fg: kind.fg, label };
}
