import { describe, expect, it } from "vitest";
import { UploadFailure, uploadFailureText } from "../../src/modules/dms/api/uploadFailure";
import { MIB, formSizes, serverLimitOf, sizeRefusal } from "../../src/modules/dms/api/uploadRules";
import { i18n } from "../../src/shell/i18n";
import { ApiError, mayBeStored, RequestFailure, writeEndOf } from "../../src/shell/api";
import { findUploadedDocument } from "../../src/modules/dms/api/uploadedMatch";
import { lostAnswer } from "../../src/modules/dms/state/upload";
import { UnreadableAnswer } from "../../src/kit/answerShape";
import { sendInTurn } from "../../src/modules/dms/lib/inTurn";
import { findSentNote } from "../../src/modules/dms/lib/sentNote";
import type { DocumentNote } from "../../src/modules/dms/state/types";
import type { EarlierTry } from "../../src/kit/earlierTry";
import { unkeptNotesNotices } from "../../src/modules/dms/capture/upload/uploadNotes";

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
    [new RequestFailure("timedOut"), "The upload took too long and was stopped. The file is kept: try again."],
    [new RequestFailure("cutOff"), "The upload was cut off before the server answered. The file is kept: try again."],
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
  const kept = (text: string, error: unknown) => ({ text, error, mayBeStored: mayBeStored(writeEndOf(error)) });
  const refused = new ApiError("note must not be blank", 400);
  const notSent = new RequestFailure("notSent");
  const lostLine = "The document is saved, but the server's answer for these notes was lost: they may have been stored. Adding one again on the document first looks for it:";

  it.each([
    ["every note kept", [], []],
    ["one refused", [kept("refused one", refused)], [{ title: "The document is saved, but these notes were not kept (note must not be blank):", body: "“refused one”" }]],
    ["not sent, never the web view's own text", [kept("one", notSent), kept("two", notSent)], [{ title: "The document is saved, but these notes were not kept (the server could not be reached):", body: "“one”\n“two”" }]],
    [
      "answers lost (a raw failure after sending, a time-out, a cut or unreadable answer): may be stored, not 'add them again'",
      [kept("a", new TypeError("Load failed")), kept("b", new RequestFailure("timedOut")), kept("c", new RequestFailure("tooLarge")), kept("d", new SyntaxError("Unexpected token"))],
      [{ title: lostLine, body: "“a”\n“b”\n“c”\n“d”" }],
    ],
    ["one refused, one lost", [kept("x", refused), kept("y", new RequestFailure("cutOff"))], [{ title: "The document is saved, but these notes were not kept (note must not be blank):", body: "“x”" }, { title: lostLine, body: "“y”" }]],
  ])("%s", (_case, unkept, notices) => {
    expect(unkeptNotesNotices(en(), unkept)).toEqual(notices);
  });

  it("sends each note after the previous one settled, in order, keeping the failures", async () => {
    const sent: string[] = [];
    const unsent = await sendInTurn(["a", "refused", "b"], async (text) => {
      sent.push(text);
      if (text === "refused") throw refused;
    });
    expect(sent).toEqual(["a", "refused", "b"]);
    expect(unsent).toEqual([{ item: "refused", error: refused }]);
  });
});

describe("whether a failed write may have been stored: the upload's rule is the client's", () => {
  it.each<[string, unknown, boolean, string | null]>([
    ["a raw TypeError after the request was sent", new TypeError("Load failed"), true, "cutOff"],
    ["a time-out", new RequestFailure("timedOut"), true, "timedOut"],
    ["a cut connection", new RequestFailure("cutOff"), true, "cutOff"],
    ["an over-size answer", new RequestFailure("tooLarge"), true, "unreadable"],
    ["an answer that is not JSON", new SyntaxError("Unexpected token"), true, "unreadable"],
    ["an answer of another shape", new UnreadableAnswer("uploaded document"), true, "unreadable"],
    ["not sent", new RequestFailure("notSent"), false, null],
    ["a refusal", new ApiError("Disk full", 500), false, null],
    ["over a limit, refused before sending", new UploadFailure({ kind: "tooLarge", limitMb: 20 }), false, null],
  ])("%s", (_case, error, stored, lost) => {
    expect(mayBeStored(writeEndOf(error))).toBe(stored);
    expect(lostAnswer(error, true)).toBe(lost);
    // A failure before the request was sent stored nothing, whatever it was.
    expect(lostAnswer(error, false)).toBeNull();
  });
});

describe("the document a lost upload stored", () => {
  const since = Date.parse("2026-12-17T01:00:00Z");
  const sent = { title: "Relevé annuel.pdf", sizeBytes: 10_485_760 };
  const earlier: EarlierTry = { sinceMs: since, knownIds: new Set(["6"]), userId: "u1" };
  const row = (over: Record<string, unknown> = {}) => ({ id: "7", title: "Relevé annuel.pdf", size_bytes: 10_485_760, uploaded_by: "u1", created_at: "2026-12-17T01:00:05Z", ...over });
  it.each<[string, ReturnType<typeof row>, string | null]>([
    ["same title, size and time", row(), "7"],
    ["stored by a server whose clock runs a minute behind", row({ created_at: "2026-12-17T00:59:00Z" }), "7"],
    ["a time the server does not say: the user is asked", row({ created_at: undefined }), "7 ask"],
    ["another size", row({ size_bytes: 10_485_761 }), null],
    ["another title", row({ title: "Relevé annuel (2).pdf" }), null],
    ["stored before the first try", row({ created_at: "2026-12-16T12:00:00Z" }), null],
    ["uploaded by another member", row({ uploaded_by: "u2" }), null],
    ["in the library before the first try", row({ id: "6" }), null],
  ])("%s: %s", (_case, stored, found) => {
    const seen = findUploadedDocument([stored], sent, earlier);
    expect(seen === null ? null : `${seen.record.id}${seen.sure ? "" : " ask"}`).toBe(found);
  });
});

describe("the note a lost post stored", () => {
  const since = Date.parse("2026-12-17T01:00:00Z");
  const earlier: EarlierTry = { sinceMs: since, knownIds: new Set(["3"]), userId: "1" };
  const note = (over: Partial<DocumentNote> = {}): DocumentNote => ({ id: "4", text: "Rappel envoyé", author: "1", date: "2026-12-17T01:00:03Z", ...over });
  // "4 ask": found, but the server gives no time, so the user is asked.
  it.each<[string, DocumentNote[], string, EarlierTry, string | null]>([
    ["the same text since the first try", [note()], "Rappel envoyé", earlier, "4"],
    ["the text typed with spaces around it", [note()], "  Rappel envoyé\n", earlier, "4"],
    ["the same text written before the first try", [note({ date: "2026-12-16T09:00:00Z" })], "Rappel envoyé", earlier, null],
    ["another text", [note({ text: "Rappel envoyé 2" })], "Rappel envoyé", earlier, null],
    ["the same text by another member", [note({ author: "2" })], "Rappel envoyé", earlier, null],
    ["a page that does not know its member", [note({ author: "2" })], "Rappel envoyé", { ...earlier, userId: null }, "4"],
    ["the later of two, one older", [note({ id: "2", date: "2026-12-10T09:00:00Z" }), note({ id: "5" })], "Rappel envoyé", earlier, "5"],
    ["the same text on the document before the first try", [note({ id: "3" })], "Rappel envoyé", earlier, null],
    ["a note whose time the server does not say", [note({ date: "" })], "Rappel envoyé", earlier, "4 ask"],
  ])("%s", (_case, notes, text, asSent, found) => {
    const seen = findSentNote(notes, text, asSent);
    expect(seen === null ? null : `${seen.record.id}${seen.sure ? "" : " ask"}`).toBe(found);
  });
});
