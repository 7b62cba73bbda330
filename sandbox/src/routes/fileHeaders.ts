// The name as an extended parameter value: percent-encoded UTF-8 with only the characters such a value
// may hold left as they are (encodeURIComponent leaves ' ( ) * too, and a quote ends the charset part
// for a strict reader).
function extendedValue(text: string): string {
  return encodeURIComponent(text).replace(/['()*]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);
}

// A Content-Disposition value that is safe whatever the stored name holds: an ASCII stand-in for old
// readers, and the name itself, read back the same by every browser and file dialog.
export function attachment(fileName: string, disposition: "attachment" | "inline" = "attachment"): string {
  const ascii = fileName.replace(/[^\x20-\x7e]|["\\]/g, "_");
  return `${disposition}; filename="${ascii}"; filename*=UTF-8''${extendedValue(fileName)}`;
}

// Stored files are user content: a browser must neither guess their type nor run them with this origin's rights.
export const UNTRUSTED_CONTENT = {
  "X-Content-Type-Options": "nosniff",
  "Content-Security-Policy": "sandbox",
};
