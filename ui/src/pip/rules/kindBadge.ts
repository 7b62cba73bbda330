// The file tile of the viewer: the file's kind in at most four letters, in its family's colours.
import { fileKindStyle } from "../../kit/fileKindStyle";

export function kindBadge(fileName: string, mimeType: string | undefined): { label: string; fg: string; bg: string } {
  const { label, fg, bg } = fileKindStyle(fileName, mimeType);
  return { label: Array.from(label).slice(0, 4).join(""), fg, bg };
}
