import { act, renderHook } from "@testing-library/react";
import { createStore } from "jotai";
import type { ReactNode } from "react";
import { documentsAtom } from "../../../src/modules/dms/state";
import { pipOpenAtom } from "../../../src/shell/window";
import type { DmsDocument } from "../../../src/modules/dms/state/types";
import { usePipController } from "../../../src/modules/dms/pip";
import { currentCompanyIdAtom } from "../../../src/shell/session";
import { Provider } from "../../../src/shell/state/jotai";
import { HostRejection, installFakeHost, type FakeHost } from "../../support/fakeHost";

const receipt = { id: "2", client: "", title: "Reçu caisse 0042.png", mimeType: "image/png", thumb_b64: null, tags: [] } as unknown as DmsDocument;

let host: FakeHost;
function setup(show: () => unknown = () => null) {
  host = installFakeHost({
    get_token: () => "tok-1",
    save_ui_pref: () => true,
    show_pip_window: show,
    hide_pip_window: () => {
      throw new HostRejection(null);
    },
    "plugin:event|emit": () => null,
  });
  const store = createStore();
  store.set(currentCompanyIdAtom, "1");
  const wrapper = ({ children }: { children: ReactNode }) => <Provider store={store}>{children}</Provider>;
  return { store, hook: renderHook(() => usePipController(), { wrapper }) };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  host.uninstall();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("the viewer controller", () => {
  it("stores the list without the token, shows the window, then sends the list with it 300 ms later", async () => {
    const { store, hook } = setup();
    await act(() => hook.result.current.openPip(receipt));
    expect(host.calls.map((c) => c.cmd)).toEqual(["get_token", "save_ui_pref", "show_pip_window"]);
    const stored = host.calls[1].args as { companyId: string; key: string; value: { token: string; docs: { id: string }[]; currentId: string } };
    expect(stored).toMatchObject({ companyId: "__pip__", key: "pip_docs", value: { token: "", currentId: "2" } });
    expect(stored.value.docs.map((d) => d.id)).toEqual(["2"]);
    expect(store.get(pipOpenAtom)).toBe(true);
    await act(() => vi.advanceTimersByTimeAsync(299));
    expect(host.calls).toHaveLength(3);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(host.calls[3]).toMatchObject({ cmd: "plugin:event|emit", args: { event: "pip:load", payload: { token: "tok-1", companyId: "1" } } });
  });

  it("a refused show sends no event and leaves the window closed", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { store, hook } = setup(() => {
      throw new HostRejection(null);
    });
    store.set(documentsAtom, [receipt]);
    await act(() => hook.result.current.openPip());
    await act(() => vi.advanceTimersByTimeAsync(400));
    expect(host.calls.map((c) => c.cmd)).toEqual(["get_token", "save_ui_pref", "show_pip_window"]);
    expect(store.get(pipOpenAtom)).toBe(false);
  });

  it("hiding marks the window closed even when the host refuses, and says so", async () => {
    const { store, hook } = setup();
    act(() => store.set(pipOpenAtom, true));
    await act(async () => {
      await expect(hook.result.current.togglePip()).rejects.toBeNull();
    });
    expect(store.get(pipOpenAtom)).toBe(false);
  });
});
