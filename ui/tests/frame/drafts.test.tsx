import { renderHook } from "@testing-library/react";
import { discardDrafts, holdDrafts, settleDrafts, useKeptDraft } from "../../src/shell/session/drafts";
import { currentCompanyIdAtom, userAtom } from "../../src/shell/session/sessionAtoms";
import { appStore } from "../../src/shell/state/jotai";

const user = (id: string) => ({ id, email: `${id}@vesk.dz`, username: id, created_at: null });

function session(companyId: string, userId = "u1") {
  appStore.set(currentCompanyIdAtom, companyId);
  appStore.set(userAtom, user(userId));
}

/** A form that publishes `typed`, then closes with whatever happens to the session in between. */
function typeThenClose(typed: string, meanwhile: () => void) {
  const form = renderHook(() => useKeptDraft<string>("form"));
  form.result.current.keep(typed);
  meanwhile();
  form.unmount();
}

/** What a form opened afresh finds. */
const reopened = () => renderHook(() => useKeptDraft<string>("form")).result.current.restored;

beforeEach(() => {
  discardDrafts();
  session("1");
});

describe("a form's draft", () => {
  it.each([
    ["closed while the session lives", () => undefined, undefined],
    ["closed after an expiry, no new session yet", () => holdDrafts(), "Loyer"],
    ["rebuilt after signing in again as the same user to the same company", () => (holdDrafts(), settleDrafts()), "Loyer"],
    ["rebuilt for another company", () => (holdDrafts(), session("2"), settleDrafts()), undefined],
    ["rebuilt for another user of the company", () => (holdDrafts(), session("1", "u2"), settleDrafts()), undefined],
    ["after a sign-out", () => (holdDrafts(), discardDrafts(), settleDrafts()), undefined],
    ["after a new session that followed no expiry", () => settleDrafts(), undefined],
  ])("%s", (_name, meanwhile, restored) => {
    typeThenClose("Loyer", meanwhile);
    expect(reopened()).toBe(restored);
  });

  it("is taken back once: closed after its restore, the next form starts empty", () => {
    typeThenClose("Loyer", () => (holdDrafts(), settleDrafts()));
    const restored = renderHook(() => useKeptDraft<string>("form"));
    expect(restored.result.current.restored).toBe("Loyer");
    restored.unmount();
    expect(reopened()).toBeUndefined();
  });

  it("keeps what is typed after the expiry, and only the rebuilt page's forms take theirs", () => {
    const form = renderHook(() => useKeptDraft<string>("form"));
    const other = renderHook(() => useKeptDraft<string>("other"));
    form.result.current.keep("Loy");
    other.result.current.keep("Autre");
    holdDrafts();
    form.result.current.keep("Loyer décembre");
    settleDrafts();
    // The rebuilt page has only the first form: the other draft is dropped once the page is up.
    expect(reopened()).toBe("Loyer décembre");
    form.unmount();
    other.unmount();
    expect(renderHook(() => useKeptDraft<string>("other")).result.current.restored).toBeUndefined();
  });
});
