import { createStore } from "jotai";
import { atom } from "../../src/shell/state/jotai";
import { registerCompanyReset, resetCompanyStateAtom } from "../../src/shell/companyResets";
import { pipOpenAtom } from "../../src/shell/window";
import { installFakeHost } from "../support/fakeHost";

describe("company resets", () => {
  it("runs every registered reset once, however often it was registered, and closes the viewer", () => {
    const host = installFakeHost({ hide_pip_window: () => null });
    const runs: string[] = [];
    const first = atom(null, () => void runs.push("first"));
    const second = atom(null, () => void runs.push("second"));
    registerCompanyReset(first);
    registerCompanyReset(second);
    registerCompanyReset(first);
    const store = createStore();
    store.set(pipOpenAtom, true);

    store.set(resetCompanyStateAtom);

    expect(runs).toEqual(["first", "second"]);
    expect(store.get(pipOpenAtom)).toBe(false);
    expect(host.calls.map((call) => call.cmd)).toEqual(["hide_pip_window"]);
    host.uninstall();
  });
});
