import type { TabsState } from "../../src/bridge";
import { currentCompanyIdAtom } from "../../src/shell/session/sessionAtoms";
import { appStore } from "../../src/shell/state/jotai";
import {
  closeTabAtom,
  loadTabsAtom,
  openCustomTabAtom,
  openTabAtom,
  renameTabAtom,
  togglePinTabAtom,
} from "../../src/shell/tabs/tabsAtoms";
import { activeTabPathAtom, closedTabsAtom, tabsAtom, tabsReadyAtom } from "../../src/shell/tabs/tabsCells";
import { toTabsState } from "../../src/shell/tabs/tabsPersistence";
import { HostRejection, installFakeHost, type FakeHost } from "../support/fakeHost";

const stored = (overrides: Partial<TabsState> = {}): TabsState => ({
  open_tabs: [],
  closed_history: [],
  active_path: null,
  groups: [],
  ...overrides,
});
const flush = () => new Promise<void>((resolve) => queueMicrotask(resolve)).then(() => Promise.resolve());

let host: FakeHost;
const savedStates = () => host.calls.filter((call) => call.cmd === "save_tabs_state");

async function loadFor(companyId: string | null, state: TabsState | null | HostRejection) {
  appStore.set(currentCompanyIdAtom, companyId);
  host.on("load_tabs_state", () => {
    if (state instanceof HostRejection) throw state;
    return state;
  });
  await appStore.set(loadTabsAtom);
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
  host = installFakeHost({ save_tabs_state: () => true });
});
afterEach(() => {
  vi.runOnlyPendingTimers();
  host.uninstall();
  vi.useRealTimers();
});

describe("restoring a workspace", () => {
  it.each([
    ["no company", null, null],
    ["nothing stored", "c1", null],
    ["a refused load", "c1", new HostRejection("broken")],
    ["no open tabs", "c1", stored({ closed_history: [{ path: "/x", title: "X", closed_at: 1 }] })],
    ["only unsafe paths", "c1", stored({ open_tabs: [{ id: "a", path: "//evil.example", pinned: false }] })],
  ])("%s gives the default tabs with /ais active", async (_name, company, state) => {
    await loadFor(company, state);
    expect(appStore.get(tabsAtom).map((tab) => [tab.path, tab.title])).toEqual([
      ["/ais", "AIS"],
      ["/finance", "Finance Core"],
    ]);
    expect(appStore.get(activeTabPathAtom)).toBe("/ais");
    expect(appStore.get(closedTabsAtom)).toEqual([]);
    expect(appStore.get(tabsReadyAtom)).toBe(true);
    vi.advanceTimersByTime(1_000);
    expect(savedStates()).toEqual([]);
  });

  it("takes titles from the catalogue, the route rule or the custom title", async () => {
    await loadFor(
      "c1",
      stored({
        open_tabs: [
          { id: "/ais", path: "/ais", pinned: true, group_id: "g", custom_title: null, is_custom: false },
          { id: "/my-reports_2024", path: "/my-reports_2024", pinned: false },
          { id: "custom-5", path: "/ais/accounts", pinned: false, custom_title: "Books", is_custom: true },
          { id: "x", path: "relative/path", pinned: false },
          { id: "y", path: "//host/path", pinned: false },
        ],
        active_path: "//elsewhere",
        closed_history: [
          { path: "/dms", title: "Docs", closed_at: 4 },
          { path: "javascript:alert(1)", title: "Bad", closed_at: 3 },
        ],
      }),
    );
    const tabs = appStore.get(tabsAtom);
    expect(tabs.map((tab) => [tab.id, tab.title, tab.customTitle, tab.pinned, tab.groupId])).toEqual([
      ["/ais", "accounting ", undefined, true, "g"],
      ["/my-reports_2024", "My Reports 2024", undefined, false, undefined],
      ["custom-5", "Books", "Books", false, undefined],
    ]);
    expect(tabs[0].notification).toEqual({ status: "pending", count: 6 });
    expect(appStore.get(activeTabPathAtom)).toBe("/ais/accounts");
    expect(appStore.get(closedTabsAtom)).toEqual([{ path: "/dms", title: "Docs", closedAt: 4 }]);
  });

  it("keeps the stored form of what it restored", async () => {
    const state = stored({
      open_tabs: [
        { id: "custom-9", path: "/ais/x", pinned: true, group_id: "g", custom_title: "X", is_custom: true },
        { id: "/ais", path: "/ais", pinned: false, group_id: null, custom_title: null, is_custom: false },
      ],
      active_path: "/ais",
      groups: [{ id: "g", name: "G", color: "#3b82f6", collapsed: true }],
    });
    await loadFor("c1", state);
    appStore.set(togglePinTabAtom, "/ais");
    appStore.set(togglePinTabAtom, "/ais");
    vi.advanceTimersByTime(400);
    expect(savedStates()).toEqual([{ cmd: "save_tabs_state", args: { companyId: "c1", state } }]);
  });

  it("drops an answer overtaken by a newer load", async () => {
    appStore.set(currentCompanyIdAtom, "slow");
    let answerSlow: (state: TabsState) => void = () => undefined;
    host.on("load_tabs_state", (args) =>
      args.companyId === "slow"
        ? new Promise<TabsState>((resolve) => (answerSlow = resolve))
        : stored({ open_tabs: [{ id: "/dms", path: "/dms", pinned: false }] }),
    );
    const first = appStore.set(loadTabsAtom);
    await flush();
    appStore.set(currentCompanyIdAtom, "fast");
    await appStore.set(loadTabsAtom);
    answerSlow(stored({ open_tabs: [{ id: "/hr", path: "/hr", pinned: false }] }));
    await first;
    expect(appStore.get(tabsAtom).map((tab) => tab.path)).toEqual(["/dms"]);
  });
});

describe("the debounced save", () => {
  it("sends one save for a burst of changes, with the cells as they are when it fires", async () => {
    await loadFor("c1", null);
    appStore.set(openTabAtom, { id: "/hr", path: "/hr", title: "HR", notification: { status: "synced" } });
    vi.advanceTimersByTime(399);
    appStore.set(closeTabAtom, "/finance");
    vi.advanceTimersByTime(399);
    appStore.set(renameTabAtom, { path: "/hr", title: "People" });
    expect(savedStates()).toEqual([]);
    vi.advanceTimersByTime(400);
    expect(savedStates()).toHaveLength(1);
    const state = savedStates()[0].args.state as TabsState;
    expect(state.open_tabs.map((tab) => [tab.path, tab.custom_title])).toEqual([
      ["/ais", null],
      ["/hr", "People"],
    ]);
    expect(state.closed_history.map((entry) => entry.path)).toEqual(["/finance"]);
  });

  it("drops the save when another company became current before it fired", async () => {
    await loadFor("A", null);
    appStore.set(closeTabAtom, "/finance");
    appStore.set(currentCompanyIdAtom, "B");
    vi.advanceTimersByTime(400);
    expect(savedStates()).toEqual([]);
  });

  it("drops the save while the next company's workspace is loading", async () => {
    await loadFor("A", null);
    appStore.set(closeTabAtom, "/finance");
    appStore.set(currentCompanyIdAtom, "B");
    host.on("load_tabs_state", () => new Promise(() => undefined));
    void appStore.set(loadTabsAtom);
    vi.advanceTimersByTime(400);
    expect(savedStates()).toEqual([]);
  });

  it("ignores a refused save and keeps the cells", async () => {
    await loadFor("c1", null);
    host.on("save_tabs_state", () => {
      throw new HostRejection(false);
    });
    appStore.set(closeTabAtom, "/finance");
    vi.advanceTimersByTime(400);
    await flush();
    expect(appStore.get(tabsAtom).map((tab) => tab.path)).toEqual(["/ais"]);
  });

  it("does not save when an open custom tab is only brought forward", async () => {
    await loadFor(
      "c1",
      stored({
        open_tabs: [
          { id: "custom-1", path: "/x", pinned: false, is_custom: true, custom_title: "X" },
          { id: "/ais", path: "/ais", pinned: false },
        ],
        active_path: "/ais",
      }),
    );
    appStore.set(openCustomTabAtom, { path: "/x", title: "X" });
    vi.advanceTimersByTime(400);
    expect(appStore.get(activeTabPathAtom)).toBe("/x");
    expect(savedStates()).toEqual([]);
  });
});

describe("stored form", () => {
  it("writes a custom tab's title as its custom title and keeps ten closed entries", () => {
    const closed = Array.from({ length: 12 }, (_v, index) => ({ path: `/p${index}`, title: `P${index}`, closedAt: index }));
    const state = toTabsState({
      tabs: [{ id: "custom-1", path: "/x", title: "X", notification: { status: "synced" }, isCustom: true }],
      closed,
      activePath: null,
      groups: [],
    });
    expect(state.open_tabs).toEqual([
      { id: "custom-1", path: "/x", pinned: false, group_id: null, custom_title: "X", is_custom: true },
    ]);
    expect(state.closed_history).toHaveLength(10);
    expect(state.closed_history[0]).toEqual({ path: "/p0", title: "P0", closed_at: 0 });
  });
});
