// The file tile of the viewer: a short extension label and colours by MIME type.

export function badgeLabel(fileName: string): string {
  const dot = fileName.lastIndexOf(".");
  const part = (dot < 0 ? fileName : fileName.slice(dot + 1)).toUpperCase().slice(0, 4);
  return part === "" ? "FILE" : part;
}

const COLOURS: readonly { match: readonly string[]; fg: string; bg: string }[] = [
  { match: ["pdf"], fg: "#dc2626", bg: "#fee2e2" },
  { match: ["word", "wordprocessingml"], fg: "#2563eb", bg: "#dbeafe" },
  { match: ["sheet", "excel"], fg: "#16a34a", bg: "#dcfce7" },
  { match: ["presentation", "powerpoint"], fg: "#ea580c", bg: "#fed7aa" },
  { match: ["video/"], fg: "#7c3aed", bg: "#ede9fe" },
  { match: ["audio/"], fg: "#d97706", bg: "#fef3c7" },
  { match: ["image/"], fg: "#4f46e5", bg: "#e0e7ff" },
];

export function badgeColours(mimeType: string | undefined): { fg: string; bg: string } {
  const mime = (mimeType ?? "").toLowerCase();
  const found = COLOURS.find((entry) => entry.match.some((part) => mime.includes(part)));
  return found ? { fg: found.fg, bg: found.bg } : { fg: "#6b7280", bg: "#f3f4f6" };
}
