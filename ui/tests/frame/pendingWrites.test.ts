import { answerConfirm, pendingConfirm } from "../../src/kit/confirm";
import { holdWrite, mayLeave, pendingWrites } from "../../src/shell/api";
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
