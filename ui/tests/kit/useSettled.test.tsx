import { act, renderHook } from "@testing-library/react";
import { useSettled } from "../../src/kit/useSettled";
import { NO_FILTERS, waitsForTyping, type ListFilters } from "../../src/modules/ais/entries/list/listQuery";

describe("what search as you type asks for", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("follows the typing once it pauses, and any other change at once", () => {
    const { result, rerender } = renderHook(({ filters }) => useSettled(filters, 350, waitsForTyping), { initialProps: { filters: NO_FILTERS } });
    let typed: ListFilters = NO_FILTERS;
    for (const letter of "fourn") {
      typed = { ...typed, search: typed.search + letter };
      rerender({ filters: typed });
      act(() => vi.advanceTimersByTime(100));
    }
    expect(result.current.search).toBe("");
    act(() => vi.advanceTimersByTime(350));
    expect(result.current.search).toBe("fourn");

    const chosen = { ...typed, type: "purchase" };
    rerender({ filters: chosen });
    expect(result.current).toBe(chosen);
  });

  it.each([
    { change: { search: "a" }, waits: true },
    { change: { search: "a", page: 1 }, waits: true },
    { change: { page: 2 }, waits: false },
    { change: { type: "sale" }, waits: false },
    { change: { search: "a", from: "2026-01-01" }, waits: false },
  ])("a change of $change waits for the typing: $waits", ({ change, waits }) => {
    const asked = { ...NO_FILTERS, page: 3 };
    expect(waitsForTyping({ ...asked, ...change }, asked)).toBe(waits);
  });
});
