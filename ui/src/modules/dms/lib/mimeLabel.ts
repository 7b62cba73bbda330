// The short upper-case format label of a file: by MIME type, else by extension.
import { fileNameExtension } from "../../../kit/fileKind";

const BY_MIME: Record<string, string> = {
  "application/pdf": "PDF",
  "image/jpeg": "JPEG",
  "image/jpg": "JPG",
  "image/png": "PNG",
  "image/webp": "WEBP",
  "image/gif": "GIF",
  "image/tiff": "TIFF",
  "image/bmp": "BMP",
  "image/svg+xml": "SVG",
  "application/vnd.openxmlformats-officedocument.wordprocessingml.document": "DOCX",
  "application/msword": "DOC",
  "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet": "XLSX",
  "application/vnd.ms-excel": "XLS",
  "application/vnd.openxmlformats-officedocument.presentationml.presentation": "PPTX",
  "application/vnd.ms-powerpoint": "PPT",
  "text/plain": "TXT",
  "text/csv": "CSV",
  "text/markdown": "MD",
  "text/html": "HTML",
  "application/json": "JSON",
  "application/xml": "XML",
  "application/zip": "ZIP",
};

const BY_EXTENSION: Record<string, string> = {
  txt: "TXT",
  md: "MD",
  csv: "CSV",
  tsv: "TSV",
  json: "JSON",
  xml: "XML",
  pdf: "PDF",
  doc: "DOC",
  docx: "DOCX",
  xls: "XLS",
  xlsx: "XLSX",
  ppt: "PPT",
  pptx: "PPTX",
  jpg: "JPG",
  jpeg: "JPEG",
  png: "PNG",
  webp: "WEBP",
  gif: "GIF",
  tif: "TIFF",
  tiff: "TIFF",
  bmp: "BMP",
  svg: "SVG",
  html: "HTML",
  htm: "HTM",
  zip: "ZIP",
};

export function mimeLabel(mime: string | null | undefined, filename: string | null | undefined): string {
  const type = (mime ?? "").toLowerCase();
  const ext = fileNameExtension(filename);
  const known = BY_MIME[type] ?? BY_EXTENSION[ext];
  if (known) return known;
  if (type) {
    const subtype = type.slice(type.lastIndexOf("/") + 1);
    if (subtype.length >= 1 && subtype.length <= 8) return subtype.toUpperCase();
    return ext ? ext.toUpperCase() : "FILE";
  }
  return ext ? ext.toUpperCase() : "—";
}
