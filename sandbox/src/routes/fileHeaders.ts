// A Content-Disposition value that is safe whatever the stored name holds.
export function attachment(fileName: string, disposition: "attachment" | "inline" = "attachment"): string {
  const ascii = fileName.replace(/[^\x20-\x7e]|["\\]/g, "_");
  return `${disposition}; filename="${ascii}"; filename*=UTF-8''${encodeURIComponent(fileName)}`;
}

// Stored files are user content: a browser must neither guess their type nor run them with this origin's rights.
export const UNTRUSTED_CONTENT = {
  "X-Content-Type-Options": "nosniff",
  "Content-Security-Policy": "sandbox",
};
