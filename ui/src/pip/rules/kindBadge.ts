// The file tile of the viewer: a short extension label and colours by MIME type.
import { COLOURS } from "../../kit/tokens";

export function badgeLabel(fileName: string): string {
  const dot = fileName.lastIndexOf(".");
  const part = (dot < 0 ? fileName : fileName.slice(dot + 1)).toUpperCase().slice(0, 4);
  return part === "" ? "FILE" : part;
}

const BY_TYPE: readonly { match: readonly string[]; fg: string; bg: string }[] = [
  { match: ["pdf"], fg: COLOURS.danger, bg: COLOURS.red100 },
  { match: ["word", "wordprocessingml"], fg: COLOURS.blue600, bg: COLOURS.blue100 },
  { match: ["sheet", "excel"], fg: COLOURS.green600, bg: COLOURS.green100 },
  { match: ["presentation", "powerpoint"], fg: COLOURS.orange600, bg: COLOURS.orange200 },
  { match: ["video/"], fg: COLOURS.violet600, bg: COLOURS.violet100 },
  { match: ["audio/"], fg: COLOURS.warning, bg: COLOURS.amber100 },
  { match: ["image/"], fg: COLOURS.indigo600, bg: COLOURS.indigo100 },
];

export function badgeColours(mimeType: string | undefined): { fg: string; bg: string } {
  const mime = (mimeType ?? "").toLowerCase();
  const found = BY_TYPE.find((entry) => entry.match.some((part) => mime.includes(part)));
  return found ? { fg: found.fg, bg: found.bg } : { fg: COLOURS.muted, bg: COLOURS.grey100 };
}
