// A stored file name made from an uploaded one: no folders, no control or path characters.
export function safeFileName(name: string): string {
  const base = name.split(/[\\/]/).pop() ?? "";
  const cleaned = [...base]
    .map((c) => (c.charCodeAt(0) < 0x20 || c === "\u007f" || '<>:"|?*'.includes(c) ? "_" : c))
    .join("")
    .replace(/^\.+/, "")
    .trim()
    .slice(0, 120);
  return cleaned || "file";
}
