import {
  WINDOW_STATE_KEY,
  readWindowState,
  restoreWindowState,
  trackWindowState,
} from "../../src/shell/window";
import { HostRejection, installFakeHost, type FakeHost } from "../support/fakeHost";

const ok = () => null;
let host: FakeHost;
const ops = () => host.calls.map((call) => (Object.keys(call.args).length ? [call.cmd, call.args] : call.cmd));

beforeEach(() => {
  localStorage.clear();
  host = installFakeHost({
    "plugin:window|maximize": ok,
    "plugin:window|unmaximize": ok,
    "plugin:window|set_size": ok,
    "plugin:window|set_position": ok,
  });
});
afterEach(() => host.uninstall());

describe("reading the stored state", () => {
  it.each([
    ["nothing", null, null],
    ["corrupt JSON", "{width:", null],
    ["null", "null", null],
    ["a width that is text", JSON.stringify({ width: "800", height: 600 }), null],
    ["a number", "5", null],
    ["a full state", JSON.stringify({ width: 800, height: 600, x: -10, y: 20, maximized: false }), { width: 800, height: 600, x: -10, y: 20, maximized: false }],
  ])("%s", (_name, raw, expected) => {
    if (raw !== null) localStorage.setItem(WINDOW_STATE_KEY, raw);
    expect(readWindowState()).toEqual(expected);
  });
});

describe("restoring the geometry", () => {
  it.each([
    ["first run: maximize", null, ["plugin:window|maximize"]],
    ["a foreign value: maximize", "\"hello\"", ["plugin:window|maximize"]],
    ["maximized: no size or position", { width: 800, height: 600, x: 5, y: 6, maximized: true }, ["plugin:window|maximize"]],
    [
      "a normal state",
      { width: 800, height: 600, x: 5, y: 6, maximized: false },
      ["plugin:window|unmaximize", ["plugin:window|set_size", { width: 800, height: 600 }], ["plugin:window|set_position", { x: 5, y: 6 }]],
    ],
    [
      "width 0: only the position",
      { width: 0, height: 600, x: 5, y: 6, maximized: false },
      ["plugin:window|unmaximize", ["plugin:window|set_position", { x: 5, y: 6 }]],
    ],
  ])("%s", async (_name, stored, expected) => {
    if (stored !== null) localStorage.setItem(WINDOW_STATE_KEY, typeof stored === "string" ? stored : JSON.stringify(stored));
    await restoreWindowState();
    expect(ops()).toEqual(expected);
  });

  it("goes on after a refused unmaximize and stops silently at a refused resize", async () => {
    host.on("plugin:window|unmaximize", () => {
      throw new HostRejection("no");
    });
    host.on("plugin:window|set_size", () => {
      throw new HostRejection("no");
    });
    localStorage.setItem(WINDOW_STATE_KEY, JSON.stringify({ width: 8, height: 6, x: 1, y: 2, maximized: false }));
    await expect(restoreWindowState()).resolves.toBeUndefined();
    expect(ops()).toEqual(["plugin:window|unmaximize", ["plugin:window|set_size", { width: 8, height: 6 }]]);
  });
});

describe("tracking the geometry", () => {
  const settle = async (ms: number) => {
    await vi.advanceTimersByTimeAsync(ms);
  };

  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    host.on("plugin:window|is_maximized", () => false);
    host.on("plugin:window|outer_size", () => ({ width: 1200, height: 700 }));
    host.on("plugin:window|outer_position", () => ({ x: 30, y: 40 }));
  });
  afterEach(() => vi.useRealTimers());

  it("stores the outer geometry 400 ms after the last event", async () => {
    host.on("plugin:window|is_visible", () => true);
    const stop = trackWindowState();
    void host.push("window:moved", { x: 1, y: 1 });
    await settle(300);
    void host.push("window:resized", { width: 1, height: 1 });
    await settle(399);
    expect(localStorage.getItem(WINDOW_STATE_KEY)).toBeNull();
    await settle(10);
    expect(JSON.parse(localStorage.getItem(WINDOW_STATE_KEY)!)).toEqual({ width: 1200, height: 700, x: 30, y: 40, maximized: false });
    expect(host.calls.filter((call) => call.cmd === "plugin:window|outer_size")).toHaveLength(1);
    stop();
  });

  it.each([
    ["while the window is hidden", true],
    ["after tracking stopped", false],
  ])("stores nothing %s", async (_name, hidden) => {
    host.on("plugin:window|is_visible", () => !hidden);
    const stop = trackWindowState();
    void host.push("window:moved", { x: 1, y: 1 });
    await settle(1);
    if (!hidden) stop();
    await settle(500);
    expect(localStorage.getItem(WINDOW_STATE_KEY)).toBeNull();
    stop();
  });
});
