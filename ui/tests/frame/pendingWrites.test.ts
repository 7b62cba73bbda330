import { answerConfirm, pendingConfirm } from "../../src/kit/confirm";
import { holdWrite, mayLeave, pendingWrites } from "../../src/shell/api";
import { pendingWritesText, subjectOfRequest, type WriteSubject } from "../../src/shell/api/pendingWrites";
import { i18n } from "../../src/shell/i18n";

const en = i18n.getFixedT("en", "common");

describe("what a write is, from its request", () => {
  it.each<[string, WriteSubject]>([
    ["/companies/1/entries", "entry"],
    ["/companies/1/tiers", "tier"],
    ["/companies/1/fiscal-years/11/close", "fiscalYear"],
    ["/companies/1/accounts/5126", "account"],
    ["/dms/documents/7f3a/notes", "note"],
    ["/dms/tags?x=1", "tag"],
    ["/dms/clients/9", "correspondent"],
    ["/companies/1/something-else", "change"],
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
