import { i18n } from "../../src/shell/i18n";
import { afterEarlierTry, ApiError, listsMayDiffer, mayBeStored, readAgainAfter, RequestFailure, runWrite, writeEndOf, writeEndText, type WriteEnd } from "../../src/shell/api";
import { UnreadableAnswer } from "../../src/kit/answerShape";

const en = i18n.getFixedT("en", "common");

describe("how a write ended", () => {
  it.each<[string, unknown, WriteEnd, boolean, string]>([
    ["a refusal with the server's text", new ApiError("Unbalanced entry", 400), { kind: "refused", status: 400, message: "Unbalanced entry" }, false, "Unbalanced entry"],
    ["a refusal without text", new ApiError("HTTP 500", 500), { kind: "refused", status: 500, message: null }, false, "The server refused the change (HTTP 500)."],
    ["a request never sent", new RequestFailure("notSent"), { kind: "notReached", reason: "notSent", mayBeStored: false }, false, "The server could not be reached. Nothing was saved."],
    ["no answer in time", new RequestFailure("timedOut"), { kind: "notReached", reason: "timedOut", mayBeStored: true }, true, "The server did not answer in time. It may have been saved all the same: check before trying again."],
    ["a connection cut before the answer", new RequestFailure("cutOff"), { kind: "notReached", reason: "cutOff", mayBeStored: true }, true, "The connection to the server failed before its answer. It may have been saved all the same: check before trying again."],
    ["the web view's own failure", new TypeError("Load failed"), { kind: "notReached", reason: "cutOff", mayBeStored: true }, true, "The connection to the server failed before its answer. It may have been saved all the same: check before trying again."],
    ["an answer of the wrong shape", new UnreadableAnswer("report: a string"), { kind: "unreadable" }, true, "The server's answer could not be read; the change may have been saved."],
    ["an answer that is not JSON", new SyntaxError("Unexpected token"), { kind: "unreadable" }, true, "The server's answer could not be read; the change may have been saved."],
    ["an answer over the size bound", new RequestFailure("tooLarge"), { kind: "unreadable" }, true, "The server's answer could not be read; the change may have been saved."],
    ["a check of the program's own", new Error("No company selected"), { kind: "failed", message: "No company selected" }, false, "No company selected"],
    ["a throw without a message", "", { kind: "failed", message: "" }, false, "The change could not be sent."],
  ])("%s", (_case, error, end, stored, text) => {
    expect(writeEndOf(error)).toEqual(end);
    expect(mayBeStored(end)).toBe(stored);
    expect(writeEndText(en, end)).toBe(text);
    expect(text).not.toMatch(/Load failed|Failed to fetch/);
  });

  it.each<[string, WriteEnd, boolean, string]>([
    ["not sent after an unsure try", { kind: "notReached", reason: "notSent", mayBeStored: false }, true, "The server could not be reached. It may have been saved all the same: check before trying again."],
    ["not sent with no unsure try before", { kind: "notReached", reason: "notSent", mayBeStored: false }, false, "The server could not be reached. Nothing was saved."],
    ["refused after an unsure try", { kind: "refused", status: 400, message: "Unbalanced entry" }, true, "Unbalanced entry"],
  ])("a try %s is told for the change it carries", (_case, end, earlier, text) => {
    expect(writeEndText(en, afterEarlierTry(end, earlier))).toBe(text);
  });

  it("runs a try after an unsure one without saying nothing was saved", async () => {
    const result = await runWrite(() => Promise.reject(new RequestFailure("notSent")), true);
    expect(result).toEqual({ ok: false, end: { kind: "notReached", reason: "notSent", mayBeStored: true } });
  });

  it.each(["fr", "ar"])("tells every end in %s, never in English", (language) => {
    const t = i18n.getFixedT(language, "common");
    const ends: WriteEnd[] = [
      { kind: "done" },
      { kind: "refused", status: 500, message: null },
      { kind: "notReached", reason: "timedOut", mayBeStored: true },
      { kind: "notReached", reason: "notSent", mayBeStored: false },
      { kind: "unreadable" },
    ];
    for (const end of ends) expect(writeEndText(t, end)).not.toBe(writeEndText(en, end));
  });

  it.each([
    ["fr", "La réponse du serveur n’a pas pu être lue", "La connexion au serveur"],
    ["ar", "تعذّرت قراءة رد الخادم", "الخادم"],
  ])("in %s, an answer of the wrong shape and a lost connection say so in that language", (language, unreadable, cutOff) => {
    localStorage.setItem("vesk_lang", language);
    try {
      expect(new UnreadableAnswer("report: a string").message).toBe(unreadable);
      expect(new RequestFailure("cutOff").message).toContain(cutOff);
    } finally {
      localStorage.removeItem("vesk_lang");
    }
  });

  it("runs a write and answers its value or its end, never throwing", async () => {
    await expect(runWrite(async () => 7)).resolves.toEqual({ ok: true, value: 7 });
    await expect(runWrite(() => Promise.reject(new ApiError("Closed year", 409)))).resolves.toEqual({ ok: false, end: { kind: "refused", status: 409, message: "Closed year" } });
  });
});

describe("the lists of a record after its write", () => {
  it.each<[string, unknown, boolean]>([
    ["no answer in time", new RequestFailure("timedOut"), true],
    ["a lost answer", new RequestFailure("cutOff"), true],
    ["an answer of the wrong shape", new UnreadableAnswer("fiscal year: a string"), true],
    ["a record the server no longer has", new ApiError("Template not found", 404), true],
    ["a change the server's state already holds", new ApiError("L'exercice 2026 est déjà clôturé", 409), true],
    ["a refusal of what was typed", new ApiError("Unbalanced entry", 400), false],
    ["a server failure", new ApiError("HTTP 500", 500), false],
    ["a request never sent", new RequestFailure("notSent"), false],
    ["a check of the program's own", new Error("No company selected"), false],
  ])("%s: read again %s", async (_case, error, readsAgain) => {
    expect(listsMayDiffer(writeEndOf(error))).toBe(readsAgain);
    const readAgain = vi.fn();
    await expect(readAgainAfter(() => Promise.reject(error), readAgain)).rejects.toBe(error);
    expect(readAgain).toHaveBeenCalledTimes(readsAgain ? 1 : 0);
  });

  it("a write that ends stored hands its answer on and reads nothing again", async () => {
    const readAgain = vi.fn();
    await expect(readAgainAfter(async () => "closed", readAgain)).resolves.toBe("closed");
    expect(readAgain).not.toHaveBeenCalled();
  });
});
