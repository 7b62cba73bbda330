// The rows of a long fixed-height list in view of the window and of the box that scrolls it. Rows out
// of view are not drawn: a ledger of ten thousand movements draws a few dozen.
import { useCallback, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { rowsInView, rowWindow, type RowWindow } from "../rules/rowWindow";

export interface RowWindowView extends RowWindow {
  boxRef: RefObject<HTMLDivElement | null>;
  listRef: RefObject<HTMLTableSectionElement | null>;
}

export function useRowWindow(count: number, rowHeight: number): RowWindowView {
  const boxRef = useRef<HTMLDivElement>(null);
  const listRef = useRef<HTMLTableSectionElement>(null);
  // Until measured: the window's height from the top.
  const [inView, setInView] = useState<RowWindow>(() => rowsInView(rowHeight, 0, window.innerHeight));

  const measure = useCallback(() => {
    const box = boxRef.current?.getBoundingClientRect();
    const list = listRef.current?.getBoundingClientRect();
    if (!box || !list) return;
    // Without a layout (a box of no height) the window's height stands for the view.
    const top = Math.max(box.top, 0) - list.top;
    const bottom = (box.height > 0 ? Math.min(box.bottom, window.innerHeight) : window.innerHeight) - list.top;
    const next = rowsInView(rowHeight, top, bottom);
    setInView((shown) => (shown.first === next.first && shown.last === next.last ? shown : next));
  }, [rowHeight]);

  // A list that grows or shrinks may move in its box without a scroll.
  useLayoutEffect(measure, [measure, count]);
  useLayoutEffect(() => {
    // Scroll events do not bubble; captured on the window they come from the box or any box around it.
    window.addEventListener("scroll", measure, { capture: true, passive: true });
    window.addEventListener("resize", measure);
    return () => {
      window.removeEventListener("scroll", measure, { capture: true });
      window.removeEventListener("resize", measure);
    };
  }, [measure]);

  return { boxRef, listRef, ...rowWindow(count, inView) };
}
