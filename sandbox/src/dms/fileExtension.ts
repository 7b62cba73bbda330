// A document's kind as the library's Types filter names it: the title's extension when it has a
// short one, else one read from the MIME type, else "file".
export function fileExtension(title: string, mimeType: string): string {
  const ext = title.slice(title.lastIndexOf(".") + 1).toLowerCase();
  if (title && ext.length >= 1 && ext.length <= 5) return ext;
  const mime = mimeType.toLowerCase();
  if (mime === "application/pdf") return "pdf";
  if (/^(image|video|audio)\//.test(mime)) return mime.slice(mime.indexOf("/") + 1);
  if (mime.includes("officedocument.wordprocessingml")) return "docx";
  if (mime.includes("officedocument.spreadsheetml")) return "xlsx";
  if (mime.includes("officedocument.presentationml")) return "pptx";
  return mime || "file";
}
