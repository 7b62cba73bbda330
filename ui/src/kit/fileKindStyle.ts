// The one colour table of the file families: the library's icons, the previews' cards and the
// viewer's badge all draw a kind with these.
import { fileFamily, fileKind, type FileFamily } from "./fileKind";
import { COLOURS } from "./tokens";

export interface FileFamilyStyle {
  label: string;
  bg: string;
  fg: string;
  icon: "file-text" | "file-spreadsheet" | "file-play" | "file-headphone" | "file-image" | "file-archive" | "file-code-corner" | "file-question-mark";
}

export const FILE_FAMILY_STYLES: Record<FileFamily, FileFamilyStyle> = {
  pdf: { label: "PDF", bg: COLOURS.red100, fg: COLOURS.danger, icon: "file-text" },
  doc: { label: "DOC", bg: COLOURS.blue100, fg: COLOURS.blue600, icon: "file-text" },
  xls: { label: "XLS", bg: COLOURS.green100, fg: COLOURS.green600, icon: "file-spreadsheet" },
  ppt: { label: "PPT", bg: COLOURS.orange200, fg: COLOURS.orange600, icon: "file-text" },
  video: { label: "VIDEO", bg: COLOURS.violet100, fg: COLOURS.violet600, icon: "file-play" },
  audio: { label: "AUDIO", bg: COLOURS.amber100, fg: COLOURS.warning, icon: "file-headphone" },
  image: { label: "IMG", bg: COLOURS.indigo100, fg: COLOURS.indigo600, icon: "file-image" },
  zip: { label: "ZIP", bg: COLOURS.purple100, fg: COLOURS.purple500, icon: "file-archive" },
  code: { label: "CODE", bg: COLOURS.cyan100, fg: COLOURS.cyan600, icon: "file-code-corner" },
  text: { label: "TXT", bg: COLOURS.grey100, fg: COLOURS.muted, icon: "file-text" },
  other: { label: "FILE", bg: COLOURS.grey100, fg: COLOURS.muted, icon: "file-question-mark" },
};

/** A file's family style with its kind as the label ("XLSX"); a PDF is always "PDF", a kind-less file its family's label. */
export function fileKindStyle(name: string | null | undefined, mimeType: string | null | undefined): FileFamilyStyle {
  const family = fileFamily(name, mimeType);
  const style = FILE_FAMILY_STYLES[family];
  const kind = fileKind(name, mimeType);
  return family === "pdf" || kind === "file" ? style : { ...style, label: kind.toUpperCase() };
}
