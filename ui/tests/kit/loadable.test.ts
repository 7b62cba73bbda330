// @vitest-environment node
import { errorMessage, failedFor, failureFor, isLoadedFor, loadedFor, loadingFor, loadView, NOT_LOADED, shouldLoad, subjectLoadView } from "../../src/kit/loadable";

describe("loaded for a company, not empty", () => {
  it.each([
    ["nothing asked yet", NOT_LOADED, "1", true],
    ["loaded (maybe empty) for this company", loadedFor("1"), "1", false],
    ["loading for this company", loadingFor("1"), "1", false],
    ["failed for this company: waits for Retry", failedFor("1", "down"), "1", false],
    ["loaded for another company", loadedFor("2"), "1", true],
    ["failed for another company", failedFor("2", "down"), "1", true],
    ["no company yet", NOT_LOADED, null, false],
  ] as const)("%s → load: %s", (_, state, company, load) => {
    expect(shouldLoad(state, company)).toBe(load);
  });

  it("a failure and a load belong to their company only", () => {
    expect(failureFor(failedFor("1", "HTTP 500"), "1")).toBe("HTTP 500");
    expect(failureFor(failedFor("1", "HTTP 500"), "2")).toBeNull();
    expect(isLoadedFor(loadedFor("1"), "1")).toBe(true);
    expect(isLoadedFor(loadedFor("1"), "2")).toBe(false);
  });

  it.each([
    [new Error("Session expired"), "Session expired"],
    ["plain text", "plain text"],
    [new Error(""), "fallback"],
    [{ status: 500 }, "fallback"],
  ])("error text of %j is %j", (err, text) => {
    expect(errorMessage(err, "fallback")).toBe(text);
  });
});

describe("what a page shows of its load", () => {
  it.each([
    ["first load running", { loading: true, error: null, shown: false }, { status: "loading" }],
    ["refresh running over rows", { loading: true, error: null, shown: true }, { status: "ready" }],
    ["loaded, maybe empty", { loading: false, error: null, shown: false }, { status: "ready" }],
    ["failed with nothing shown: the page's failure, never empty", { loading: false, error: "HTTP 500", shown: false }, { status: "failed", error: "HTTP 500" }],
    ["failed with rows shown: they stay, marked", { loading: false, error: "HTTP 500", shown: true }, { status: "stale", error: "HTTP 500" }],
    ["a new load runs over rows kept from a failed one: not marked meanwhile", { loading: true, error: "HTTP 500", shown: true }, { status: "ready" }],
    ["a retry runs with nothing shown: loading, not the old failure", { loading: true, error: "HTTP 500", shown: false }, { status: "loading" }],
  ] as const)("%s", (_case, state, view) => {
    expect(loadView(state)).toEqual(view);
  });
});

describe("what a page shows of what it holds for a subject", () => {
  const ledger101 = { closing: 12_500 };
  it.each([
    ["another subject's answer comes: nothing of it shows under this heading", { subject: "106", heldFor: "101", loading: true, error: null }, { status: "loading" }, null],
    ["another subject's answer before its load starts", { subject: "106", heldFor: "101", loading: false, error: null }, { status: "loading" }, null],
    ["nothing held yet", { subject: "101", heldFor: null, loading: false, error: null }, { status: "loading" }, null],
    ["this subject's refresh runs: its figures stay", { subject: "101", heldFor: "101", loading: true, error: null }, { status: "ready" }, ledger101],
    ["this subject's answer held", { subject: "101", heldFor: "101", loading: false, error: null }, { status: "ready" }, ledger101],
    ["this subject's refresh failed: its figures stay, marked", { subject: "101", heldFor: "101", loading: false, error: "HTTP 503" }, { status: "stale", error: "HTTP 503" }, ledger101],
    ["this subject's load failed over another's figures: the failure only", { subject: "106", heldFor: "101", loading: false, error: "HTTP 503" }, { status: "failed", error: "HTTP 503" }, null],
    ["this subject's refresh runs again after a failure: not marked meanwhile", { subject: "101", heldFor: "101", loading: true, error: "HTTP 503" }, { status: "ready" }, ledger101],
  ] as const)("%s", (_case, state, view, shown) => {
    expect(subjectLoadView({ ...state, held: ledger101 })).toEqual({ view, shown });
  });
});
