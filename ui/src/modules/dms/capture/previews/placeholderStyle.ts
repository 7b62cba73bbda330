// Which card a file without a rendered picture gets: first matching row wins.
import { COLOURS } from "../../../../kit/tokens";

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
  { matches: (m, e) => m === "application/pdf" || e === "pdf", bg: COLOURS.red100, fg: COLOURS.danger, fallback: "PDF", alwaysFallback: true },
  { matches: (m, e) => m.includes("word") || ["doc", "docx", "odt", "rtf"].includes(e), bg: COLOURS.blue100, fg: COLOURS.blue600, fallback: "DOC" },
  {
    matches: (m, e) => hasAny(m, ["sheet", "excel", "spreadsheetml"]) || ["xls", "xlsx", "ods", "csv", "tsv"].includes(e),
    bg: COLOURS.green100,
    fg: COLOURS.green600,
    fallback: "XLS",
  },
  {
    matches: (m, e) => hasAny(m, ["presentation", "powerpoint"]) || ["ppt", "pptx", "odp", "key"].includes(e),
    bg: COLOURS.orange200,
    fg: COLOURS.orange600,
    fallback: "PPT",
  },
  { matches: (m, e) => m.startsWith("video/") || ["mp4", "mov", "webm", "mkv", "avi"].includes(e), bg: COLOURS.violet100, fg: COLOURS.violet600, fallback: "VIDEO" },
  { matches: (m, e) => m.startsWith("audio/") || ["mp3", "wav", "flac", "ogg", "m4a"].includes(e), bg: COLOURS.amber100, fg: COLOURS.warning, fallback: "AUDIO" },
  { matches: (m) => m.startsWith("image/"), bg: COLOURS.indigo100, fg: COLOURS.indigo600, fallback: "IMG" },
  {
    matches: (m, e) => hasAny(m, ["zip", "compressed", "archive"]) || ["zip", "7z", "tar", "gz", "rar"].includes(e),
    bg: COLOURS.purple100,
    fg: COLOURS.purple500,
    fallback: "ZIP",
  },
  {
    matches: (m, e) =>
      m.startsWith("text/") || ["js", "ts", "tsx", "jsx", "html", "css", "json", "xml", "md", "py", "rs", "go", "txt"].includes(e),
    bg: COLOURS.grey100,
    fg: COLOURS.grey700,
    fallback: "TXT",
  },
];
const OTHER: Kind = { matches: () => true, bg: COLOURS.grey100, fg: COLOURS.muted, fallback: "FILE" };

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
