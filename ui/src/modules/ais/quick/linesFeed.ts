// The quick grid's lines as last drawn, for its amount cells: each cell listens to its own line, so a
// keystroke redraws the amounts that changed and nothing around them, with no walk over the grid.
import { createContext, useContext, useSyncExternalStore } from "react";
import type { QuickEntryLine } from "./quickLines";

export interface LinesFeed {
  get: () => readonly QuickEntryLine[];
  set: (lines: readonly QuickEntryLine[]) => void;
  subscribe: (listener: () => void) => () => void;
}

export function createLinesFeed(lines: readonly QuickEntryLine[]): LinesFeed {
  let current = lines;
  const listeners = new Set<() => void>();
  return {
    get: () => current,
    set: (next) => {
      if (next === current) return;
      current = next;
      listeners.forEach((listener) => listener());
    },
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

export const LinesFeedContext = createContext<LinesFeed>(createLinesFeed([]));

/** One field of one line, redrawn when it changes. */
export function useLineField<K extends "amountInput" | "amountComputed" | "fault">(row: number, field: K, missing: QuickEntryLine[K]): QuickEntryLine[K] {
  const feed = useContext(LinesFeedContext);
  return useSyncExternalStore(feed.subscribe, () => feed.get()[row]?.[field] ?? missing);
}
