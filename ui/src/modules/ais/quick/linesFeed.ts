// The quick grid's lines as last drawn, for its amount cells: each cell listens to its own line, so a
// keystroke redraws the amounts that changed and nothing around them, with no walk over the grid.
import { createContext, useContext, useLayoutEffect, useRef, useSyncExternalStore } from "react";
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

type LineField = "amountInput" | "amountComputed" | "fault";

/** One field of one line, redrawn when it changes. */
export function useLineField<K extends LineField>(row: number, field: K, missing: QuickEntryLine[K]): QuickEntryLine[K] {
  const feed = useContext(LinesFeedContext);
  return useSyncExternalStore(feed.subscribe, () => feed.get()[row]?.[field] ?? missing);
}

/**
 * One field of one line as the text of an element, written into the element when it changes. The
 * text is the feed's, never React's: a keystroke that changes 58 figures writes 58 text nodes and
 * renders no component. `text` is a module-level function, so the subscription is made once.
 */
export function useLineText<K extends LineField>(row: number, field: K, text: (value: QuickEntryLine[K] | undefined) => string) {
  const feed = useContext(LinesFeedContext);
  const element = useRef<HTMLElement | null>(null);
  useLayoutEffect(() => {
    const write = () => {
      const node = element.current;
      const next = text(feed.get()[row]?.[field]);
      if (node && node.textContent !== next) node.textContent = next;
    };
    write();
    return feed.subscribe(write);
  }, [feed, row, field, text]);
  return element;
}
