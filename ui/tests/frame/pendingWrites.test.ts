import { answerConfirm, pendingConfirm } from "../../src/kit/confirm";
import { fromPress, holdWrite, mayLeave, pendingWrites } from "../../src/shell/api";
import { pendingWritesText, subjectOfRequest, WRITE_SUBJECTS, type WriteSubject } from "../../src/shell/api/pendingWrites";
import { i18n } from "../../src/shell/i18n";

const en = i18n.getFixedT("en", "common");

describe("what a write is, from its request", () => {
  it.each<[string, WriteSubject]>([
    ["/companies/1/entries", "entry"],
    ["/companies/1/tiers", "tier"],
    ["/companies/1/fiscal-years", "fiscalYear"],
    ["/companies/1/fiscal-years/11/close", "fiscalYearClose"],
    ["/companies/1/accounts/5126", "account"],
    ["/dms/documents/7f3a/notes", "note"],
    ["/dms/tags?x=1", "tag"],
    ["/dms/clients/9", "correspondent"],
    ["/companies/1/entries/42/validate", "entryValidation"],
    ["/companies/1/entries/42/reverse", "entryReversal"],
    ["/companies/1/variables/bulk", "variable"],
    ["/companies/1/statement-templates/3/rows", "template"],
    ["/companies/1/dms/documents", "document"],
    ["/companies/1/dms/documents/7f3a/archive", "document"],
    ["/companies/1/dms/storage-places/4", "storagePlace"],
    ["/companies/1/dms/custom-fields", "customField"],
    ["/companies/1/dms/access-profiles/2", "accessProfile"],
    ["/companies/1/dms/documents/7f3a/access/5", "access"],
    ["/companies/1/dms/documents/7f3a/share-link", "shareLink"],
    ["/companies/1/dms/share-links/8", "shareLink"],
    ["/companies/1/dms/tags/constructor", "tag"],
    ["/companies/1/something-else", "change"],
    ["/companies/1/toString", "change"],
  ])("%s is %s", (path, subject) => {
    expect(subjectOfRequest(path)).toBe(subject);
  });
});

describe("leaving while writes are held", () => {
  it("goes on at once when none is held from the pages left", async () => {
    const release = holdWrite({ subject: "entry", state: "running", path: "/ais/entries" });
    await expect(mayLeave(en, "closeTab", (path) => path === "/ais/tiers")).resolves.toBe(true);
    expect(pendingConfirm()).toBeNull();
    release();
    expect(pendingWrites()).toEqual([]);
  });

  it.each([
    ["yes", true],
    ["no", false],
    ["dismissed", false],
  ] as const)("asks, naming each held write; “%s” leaves: %s", async (answer, leaves) => {
    const releases = [
      holdWrite({ subject: "entry", state: "running", path: "/ais/entries" }),
      holdWrite({ subject: "entry", state: "unsure", path: "/ais/entries", name: "Timbres fiscaux mars" }),
    ];
    const asked = mayLeave(en, "signOut");
    expect(pendingConfirm()).toMatchObject({
      title: "Sign out while a change is unfinished?",
      message: "A journal entry is still being saved. A journal entry “Timbres fiscaux mars” may have been saved: its answer was lost and it was not looked for yet.",
      confirmLabel: "Sign out anyway",
      cancelLabel: "Stay",
    });
    answerConfirm(answer);
    await expect(asked).resolves.toBe(leaves);
    releases.forEach((release) => release());
  });

  it.each(["fr", "ar"])("names the writes in %s", (language) => {
    const text = pendingWritesText(i18n.getFixedT(language, "common"), [{ subject: "tier", state: "running", path: "/" }]);
    expect(text).not.toMatch(/third party|being saved|leaving\./);
  });
});

describe("a write held from its press", () => {
  it.each([
    ["ends", async () => "stored"],
    ["fails", async () => Promise.reject(new Error("refused"))],
  ])("runs from the press until its work %s, held once however deep", async (_ending, end) => {
    let go!: () => void;
    const gate = new Promise<void>((done) => (go = done));
    const outcome = fromPress({ subject: "upload", name: "bail-commercial.pdf" }, async (pressed) => {
      await gate;
      return fromPress(pressed, async () => {
        expect(pendingWrites()).toHaveLength(1);
        return end();
      });
    });
    expect(pendingWrites()).toEqual([{ subject: "upload", name: "bail-commercial.pdf", state: "running", path: "/" }]);
    go();
    await outcome.catch(() => undefined);
    expect(pendingWrites()).toEqual([]);
  });
});

// French and Arabic sentences agree with the kind's gender.
describe("a lost answer's sentence in each language", () => {
  const FR: [WriteSubject, string][] = [
    ["entry", "Une écriture a peut-être été enregistrée"],
    ["entryValidation", "La validation d’une écriture a peut-être été enregistrée"],
    ["entryReversal", "L’extourne d’une écriture a peut-être été enregistrée"],
    ["tier", "Un tiers a peut-être été enregistré"],
    ["tierType", "Un type de tiers a peut-être été enregistré"],
    ["account", "Un compte a peut-être été enregistré"],
    ["fiscalYear", "Un exercice a peut-être été enregistré"],
    ["fiscalYearClose", "La clôture d’un exercice a peut-être été enregistrée"],
    ["template", "Un modèle a peut-être été enregistré"],
    ["variable", "Une variable de modèle a peut-être été enregistrée"],
    ["statement", "Un état a peut-être été enregistré"],
    ["document", "Un document a peut-être été enregistré"],
    ["upload", "L’envoi d’un document a peut-être été enregistré"],
    ["note", "Une note a peut-être été enregistrée"],
    ["tag", "Une étiquette a peut-être été enregistrée"],
    ["correspondent", "Un correspondant a peut-être été enregistré"],
    ["storagePlace", "Un lieu de rangement a peut-être été enregistré"],
    ["customField", "Un champ personnalisé a peut-être été enregistré"],
    ["accessProfile", "Un profil d’accès a peut-être été enregistré"],
    ["access", "Un droit d’accès a peut-être été enregistré"],
    ["shareLink", "Un lien de partage a peut-être été enregistré"],
    ["change", "Une modification a peut-être été enregistrée"],
  ];
  const fr = i18n.getFixedT("fr", "common");

  it.each(FR)("fr, %s: %s", (subject, text) => {
    expect(pendingWritesText(fr, [{ subject, state: "unsure", path: "/" }])).toBe(`${text} : sa réponse a été perdue et rien n’a encore été vérifié.`);
  });

  it("fr agrees with a named write's kind", () => {
    expect(pendingWritesText(fr, [{ subject: "note", state: "unsure", path: "/", name: "Relancer" }])).toBe("Une note « Relancer » a peut-être été enregistrée : sa réponse a été perdue et rien n’a encore été vérifié.");
  });

  it("the fr table names every kind", () => {
    expect(FR.map(([subject]) => subject).sort()).toEqual([...WRITE_SUBJECTS].sort());
  });

  // Arabic's feminine kinds take the feminine verb; every other kind the masculine one.
  it("ar", () => {
    const ar = i18n.getFixedT("ar", "common");
    const feminine = WRITE_SUBJECTS.filter((subject) => pendingWritesText(ar, [{ subject, state: "unsure", path: "/" }]).includes("ربما حُفظت،"));
    const masculine = WRITE_SUBJECTS.filter((subject) => pendingWritesText(ar, [{ subject, state: "unsure", path: "/" }]).includes("ربما حُفظ،"));
    expect(feminine).toEqual(["fiscalYear", "statement", "note"]);
    expect(masculine).toHaveLength(WRITE_SUBJECTS.length - 3);
  });
});

describe("every kind of write is named in every language", () => {
  const NAMES: [WriteSubject, string][] = [
    ["entry", "A journal entry"],
    ["entryValidation", "A journal entry’s validation"],
    ["entryReversal", "A journal entry’s reversal"],
    ["tier", "A third party"],
    ["tierType", "A third-party type"],
    ["account", "An account"],
    ["fiscalYear", "A fiscal year"],
    ["fiscalYearClose", "A fiscal year close"],
    ["template", "A template"],
    ["variable", "A template variable"],
    ["statement", "A statement"],
    ["document", "A document"],
    ["upload", "A document upload"],
    ["note", "A note"],
    ["tag", "A tag"],
    ["correspondent", "A correspondent"],
    ["storagePlace", "A storage place"],
    ["customField", "A custom field"],
    ["accessProfile", "An access profile"],
    ["access", "An access right"],
    ["shareLink", "A share link"],
    ["change", "A change"],
  ];

  it.each(NAMES)("%s: %s", (subject, text) => {
    expect(pendingWritesText(en, [{ subject, state: "running", path: "/" }])).toBe(`${text} is still being saved.`);
  });

  it("the table above names every kind", () => {
    expect(NAMES.map(([subject]) => subject).sort()).toEqual([...WRITE_SUBJECTS].sort());
  });

  it.each(["fr", "ar"])("each kind has its own text in %s", (language) => {
    const t = i18n.getFixedT(language, "common");
    const texts = WRITE_SUBJECTS.map((subject) => t(`leaving.subject.${subject}`, { defaultValue: "" }));
    const english = WRITE_SUBJECTS.map((subject) => en(`leaving.subject.${subject}`));
    expect(texts.filter((text, index) => text === "" || text === english[index])).toEqual([]);
    expect(new Set(texts).size).toBe(WRITE_SUBJECTS.length);
  });
});
