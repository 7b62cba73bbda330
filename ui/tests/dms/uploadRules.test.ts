import { describe, expect, it } from "vitest";
import { UploadFailure, uploadFailureText } from "../../src/modules/dms/api/uploadFailure";
import { MIB, formSizes, serverLimitOf, sizeRefusal } from "../../src/modules/dms/api/uploadRules";
import { i18n } from "../../src/shell/i18n";
import { ApiError } from "../../src/shell/api";
import { isUploadedDocument } from "../../src/modules/dms/api/uploadedMatch";
import { sendInTurn } from "../../src/modules/dms/lib/inTurn";
import { findSentNote } from "../../src/modules/dms/lib/sentNote";
import type { DocumentNote } from "../../src/modules/dms/state/types";
import { unkeptNotesNotice } from "../../src/modules/dms/capture/upload/uploadNotes";

describe("upload size limits", () => {
  it.each([
    ["under both limits", 19 * MIB, 20 * MIB, 100, null],
    ["at the server's limit", 20 * MIB, 20 * MIB, 100, null],
    ["one byte over the server's limit", 20 * MIB + 1, 20 * MIB, 100, 20],
    ["over the server's limit, the settings' maximum larger", 30 * MIB, 20 * MIB, 100, 20],
    ["over the settings' maximum, the server's larger", 15 * MIB, 20 * MIB, 10, 10],
    ["over both, the smaller one told", 300 * MIB, 256 * MIB, 100, 100],
    ["the server's limit unknown", 30 * MIB, null, 100, null],
    ["the settings' maximum lifted", 30 * MIB, null, 0, null],
    ["the settings' maximum lifted, the server's applies", 30 * MIB, 20 * MIB, 0, 20],
    ["a limit that is no whole number of MB, rounded down", 11 * MIB, 10.55 * MIB, 0, 10.5],
  ])("%s: %i bytes, server %s, settings %i MB → %s", (_case, bytes, serverMaxBytes, pageMaxMb, refusedAt) => {
    expect(sizeRefusal(bytes, { serverMaxBytes, pageMaxMb })).toBe(refusedAt);
  });

  it.each([
    [{ max_upload_bytes: 20_971_520, total_bytes: 5 }, 20_971_520],
    [{ total_bytes: 5 }, null],
    [{ max_upload_bytes: "20971520" }, null],
    [{ max_upload_bytes: 0 }, null],
    [null, null],
  ])("reads the server's limit from the storage figures %j", (stats, limit) => {
    expect(serverLimitOf(stats)).toBe(limit);
  });

  it.each([
    ["en", "File too large (max 20 MB)"],
    ["fr", "Fichier trop volumineux (max 20 Mo)"],
    ["ar", "الملف كبير جدًا (الحد الأقصى 20 ميغابايت)"],
  ])("tells the limit in %s", (lang, text) => {
    expect(uploadFailureText(i18n.getFixedT(lang, "common"), new UploadFailure({ kind: "tooLarge", limitMb: 20 }))).toBe(text);
  });

  it.each([
    [new UploadFailure({ kind: "tooLarge", limitMb: null }), "File too large for the server"],
    [new UploadFailure({ kind: "timedOut" }), "The upload took too long and was stopped. The file is kept: try again."],
    [new UploadFailure({ kind: "cutOff" }), "The upload was cut off before the server answered. The file is kept: try again."],
    [new Error("title is required"), "title is required"],
    ["odd", "Upload failed"],
  ])("words the failure %s", (error, text) => {
    expect(uploadFailureText(i18n.getFixedT("en", "common"), error)).toBe(text);
  });
});

/** The length of the form as a browser encodes it, with the longest boundary allowed (70 characters). */
function multipartLength(form: FormData): number {
  const bytes = (text: string) => new TextEncoder().encode(text).length;
  const dash = `--${"x".repeat(70)}`;
  let length = bytes(`${dash}--\r\n`);
  form.forEach((value, name) => {
    const head = typeof value === "string" ? `name="${name}"` : `name="${name}"; filename="${value.name}"\r\nContent-Type: ${value.type || "application/octet-stream"}`;
    length += bytes(`${dash}\r\nContent-Disposition: form-data; ${head}\r\n\r\n`) + (typeof value === "string" ? bytes(value) : value.size) + 2;
  });
  return length;
}

describe("upload body estimate", () => {
  it("never estimates a body below what is sent", () => {
    const form = new FormData();
    form.append("file", new Blob([new Uint8Array(3000)], { type: "application/pdf" }), "relevé-mars.pdf");
    form.append("title", "Relevé de mars — banque");
    form.append("custom_fields", JSON.stringify({ ref: "FA-1", montant: "1 200,00" }));
    form.append("preview_sm", new Blob([new Uint8Array(500)]), "sm.jpg");
    const sent = multipartLength(form);
    const sizes = formSizes(form);
    expect(sizes.file).toBe(3000);
    expect(sizes.body).toBeGreaterThanOrEqual(sent);
    expect(sizes.body).toBeLessThan(sent + 2048);
  });
});

describe("notes posted to a new document", () => {
  const en = () => i18n.getFixedT("en", "common");
  // A server that refuses the notes whose text says so, and one it is not reached for.
  const post = async (text: string) => {
    if (text.includes("refused")) throw new ApiError("note must not be blank", 400);
    if (text.includes("lost")) throw new TypeError("Load failed");
  };

  it.each([
    ["every note kept", ["Vérifier TVA", "Payée"], null],
    ["one refused", ["Vérifier TVA", "refused one", "Payée"], { title: "The document is saved, but these notes were not kept (note must not be blank):", body: "“refused one”" }],
    ["not reached, never the web view's own text", ["lost one", "lost two"], { title: "The document is saved, but these notes were not kept (the server could not be reached):", body: "“lost one”\n“lost two”" }],
  ])("%s", async (_case, notes, notice) => {
    const sent: string[] = [];
    const unkept = await sendInTurn(notes, async (text) => {
      sent.push(text);
      await post(text);
    });
    expect(sent).toEqual(notes);
    expect(unkeptNotesNotice(en(), unkept)).toEqual(notice);
  });
});

describe("the document a lost upload stored", () => {
  const since = Date.parse("2026-12-17T01:00:00Z");
  const sent = { title: "Relevé annuel.pdf", sizeBytes: 10_485_760, sinceMs: since };
  const row = (over: Record<string, unknown> = {}) => ({ id: "7", title: "Relevé annuel.pdf", size_bytes: 10_485_760, created_at: "2026-12-17T01:00:05Z", ...over });
  it.each([
    ["same title, size and time", row(), true],
    ["stored by a server whose clock runs a minute behind", row({ created_at: "2026-12-17T00:59:00Z" }), true],
    ["a time the server does not say", row({ created_at: undefined }), true],
    ["another size", row({ size_bytes: 10_485_761 }), false],
    ["another title", row({ title: "Relevé annuel (2).pdf" }), false],
    ["stored before the first try", row({ created_at: "2026-12-16T12:00:00Z" }), false],
  ])("%s: %s", (_case, stored, match) => {
    expect(isUploadedDocument(stored, sent)).toBe(match);
  });
});

describe("the note a lost post stored", () => {
  const since = Date.parse("2026-12-17T01:00:00Z");
  const sent = { text: "Rappel envoyé", author: "1", sinceMs: since };
  const note = (over: Partial<DocumentNote> = {}): DocumentNote => ({ id: "4", text: "Rappel envoyé", author: "1", date: "2026-12-17T01:00:03Z", ...over });
  it.each([
    ["the same text since the first try", [note()], sent, "4"],
    ["the text typed with spaces around it", [note()], { ...sent, text: "  Rappel envoyé\n" }, "4"],
    ["the same text written before the first try", [note({ date: "2026-12-16T09:00:00Z" })], sent, null],
    ["another text", [note({ text: "Rappel envoyé 2" })], sent, null],
    ["the same text by another member", [note({ author: "2" })], sent, null],
    ["a page that does not know its member", [note({ author: "2" })], { ...sent, author: null }, "4"],
    ["the later of two, one older", [note({ id: "2", date: "2026-12-10T09:00:00Z" }), note({ id: "5" })], sent, "5"],
  ])("%s", (_case, notes, asSent, found) => {
    expect(findSentNote(notes, asSent)?.id ?? null).toBe(found);
  });
});
