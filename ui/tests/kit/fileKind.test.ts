import { describe, expect, it } from "vitest";
import { fileFamily, fileKind } from "../../src/kit/fileKind";
import { fileKindStyle } from "../../src/kit/fileKindStyle";

describe("a file's kind", () => {
  it.each([
    ["Facture.PDF", "", "pdf"],
    ["Facture Sonelgaz mars", "application/pdf", "pdf"],
    ["Facture Sonelgaz mars", "", "file"],
    ["Rapport v1.2", "application/pdf", "pdf"],
    ["Note 3.5 finale", "image/png", "png"],
    ["scan du reçu", "image/jpeg", "jpg"],
    ["voix", "audio/x-wav", "wav"],
    ["photo", "image/svg+xml", "svg"],
    ["x.verylongext", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xlsx"],
    ["archive.tar.gz", "application/gzip", "gz"],
    ["clip.mp4", "application/octet-stream", "mp4"],
    [".env", "", "file"],
    ["trailing.", "text/plain; charset=utf-8", "txt"],
    ["", "application/x-custom", "file"],
    ["", "", "file"],
  ])("%j with %j is %j", (name, mime, kind) => {
    expect(fileKind(name, mime)).toBe(kind);
  });

  it.each([
    ["bank.csv", "text/csv", "xls"],
    ["letter.docx", "application/octet-stream", "doc"],
    ["Rapport v1.2", "application/pdf", "pdf"],
    ["voice.ogg", "", "audio"],
    ["archive.zip", "", "zip"],
    ["notes.txt", "", "text"],
    ["page", "text/html", "code"],
    ["slides.odp", "application/octet-stream", "ppt"],
    // the name's known extension is read before the MIME type
    ["x.pdf", "application/vnd.ms-excel", "pdf"],
    ["README", "", "other"],
  ])("%j with %j is of the %j family", (name, mime, family) => {
    expect(fileFamily(name, mime)).toBe(family);
  });

  it.each([
    ["scan.bin", "application/pdf", "#dc2626", "PDF"],
    ["a.docx", "", "#2563eb", "DOCX"],
    ["Memo", "application/vnd.ms-powerpoint", "#ea580c", "PPT"],
    ["photo.heic", "image/heic", "#4f46e5", "HEIC"],
    ["README", "", "#6b7280", "FILE"],
  ])("%j with %j is drawn %s as %j", (name, mime, fg, label) => {
    expect(fileKindStyle(name, mime)).toMatchObject({ fg, label });
  });
});
