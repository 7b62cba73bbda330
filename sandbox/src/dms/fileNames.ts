// A stored file name made from an uploaded one: no folders, no control or path characters, at most
// 120 characters (counted whole, so a character outside the BMP is never cut in two). A backslash
// is a character of the name, as on the desktop's file systems.
export function safeFileName(name: string): string {
  const base = name.split("/").pop() ?? "";
  const cleaned = [...base]
    .map((c) => (c.charCodeAt(0) < 0x20 || c === "\u007f" || '<>:"|?*'.includes(c) ? "_" : c))
    .join("")
    .replace(/^\.+/, "")
    .trim();
  return [...cleaned].slice(0, 120).join("") || "file";
}
