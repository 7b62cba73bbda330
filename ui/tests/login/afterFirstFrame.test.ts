import { afterFirstFrame } from "../../src/login/afterFirstFrame";

let visibility: DocumentVisibilityState = "visible";
function setVisibility(state: DocumentVisibilityState) {
  visibility = state;
  document.dispatchEvent(new Event("visibilitychange"));
}

beforeAll(() => {
  Object.defineProperty(document, "visibilityState", { configurable: true, get: () => visibility });
});
afterAll(() => {
  delete (document as { visibilityState?: unknown }).visibilityState;
});
beforeEach(() => {
  visibility = "visible";
  vi.useFakeTimers({ toFake: ["setTimeout", "requestAnimationFrame"] });
});
afterEach(() => vi.useRealTimers());

describe("afterFirstFrame", () => {
  it("starts a shown page once its first frame has been drawn, not inside that frame", () => {
    const start = vi.fn();
    afterFirstFrame(start);
    expect(start).not.toHaveBeenCalled();
    vi.advanceTimersToNextFrame();
    expect(start).not.toHaveBeenCalled();
    vi.runOnlyPendingTimers();
    expect(start).toHaveBeenCalledTimes(1);
    vi.advanceTimersToNextFrame();
    vi.runAllTimers();
    expect(start).toHaveBeenCalledTimes(1);
  });

  // A hidden page draws no frames: waiting for one would leave its listeners unset until shown.
  const cases: Array<[string, () => void, DocumentVisibilityState]> = [
    ["hidden from the start", () => undefined, "hidden"],
    ["hidden before its first frame", () => setVisibility("hidden"), "visible"],
  ];
  it.each(cases)("starts a page %s at once, and only once", (_, change, initial) => {
    visibility = initial;
    const start = vi.fn();
    afterFirstFrame(start);
    change();
    expect(start).toHaveBeenCalledTimes(1);
    setVisibility("visible");
    setVisibility("hidden");
    vi.advanceTimersToNextFrame();
    vi.runAllTimers();
    expect(start).toHaveBeenCalledTimes(1);
  });
});
