// Reordering tabs with the pointer. During a drag only per-tab offsets change; the list is
// written once, on release, and only when the order changed.
import { useCallback, useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from "react";
import { shownTitle, type Tab } from "./tabModel";
import { bucketKey, dragShifts, insertionIndex, reorderAfterDrop, sameShifts, type TabBox } from "./tabDragRules";

export const DRAG_THRESHOLD_PX = 5;

/** A running drag; x and y are where the pointer was when it started (the ghost follows it itself). */
export interface TabDrag {
  path: string;
  width: number;
  height: number;
  x: number;
  y: number;
  offsetX: number;
  offsetY: number;
  title: string;
}

interface Press {
  path: string;
  x: number;
  y: number;
}

/** A tab's left edge in viewport pixels without its running shift (layout offsets ignore transforms). */
function restingLeft(node: HTMLElement): number {
  const parent = node.offsetParent;
  if (!(parent instanceof HTMLElement)) return node.getBoundingClientRect().left;
  return parent.getBoundingClientRect().left + node.offsetLeft - parent.scrollLeft;
}

/** A release that ends a drag must not also count as a click on the tab below the pointer. */
function swallowNextClick(): void {
  const swallow = (event: MouseEvent) => {
    event.preventDefault();
    event.stopPropagation();
  };
  window.addEventListener("click", swallow, { capture: true, once: true });
  setTimeout(() => window.removeEventListener("click", swallow, { capture: true }), 0);
}

export function useTabDrag(tabs: readonly Tab[], setOrder: (tabs: Tab[]) => void) {
  const [drag, setDrag] = useState<TabDrag | null>(null);
  const [shifts, setShifts] = useState<Record<string, number>>({});
  const press = useRef<Press | null>(null);
  const dragRef = useRef<TabDrag | null>(null);
  const insertion = useRef(-1);
  const nodes = useRef(new Map<string, HTMLElement>());

  const onPointerDown = useCallback((path: string, event: ReactPointerEvent) => {
    if (event.button !== 0) return;
    const target = event.target as Element;
    if (target.closest("input, [data-tab-close]")) return;
    press.current = { path, x: event.clientX, y: event.clientY };
  }, []);

  const registerNode = useCallback((path: string, node: HTMLElement | null) => {
    if (node) nodes.current.set(path, node);
    else nodes.current.delete(path);
  }, []);

  useEffect(() => {
    const updateShifts = (next: Record<string, number>) =>
      setShifts((previous) => (sameShifts(previous, next) ? previous : next));

    const bucketBoxes = (dragged: Tab): TabBox[] => {
      const key = bucketKey(dragged);
      return tabs.flatMap((tab) => {
        const node = nodes.current.get(tab.path);
        if (!node || bucketKey(tab) !== key) return [];
        return [{ path: tab.path, left: restingLeft(node), width: node.offsetWidth }];
      });
    };

    const onMove = (event: PointerEvent) => {
      const started = press.current;
      let current = dragRef.current;
      // Only the start of a drag and changed shifts re-render the strip; the ghost moves by itself.
      if (!current) {
        if (!started) return;
        if (Math.hypot(event.clientX - started.x, event.clientY - started.y) < DRAG_THRESHOLD_PX) return;
        const tab = tabs.find((candidate) => candidate.path === started.path);
        const node = nodes.current.get(started.path);
        if (!tab || !node) {
          press.current = null;
          return;
        }
        const rect = node.getBoundingClientRect();
        current = {
          path: tab.path,
          width: rect.width,
          height: rect.height,
          x: event.clientX,
          y: event.clientY,
          offsetX: started.x - rect.left,
          offsetY: started.y - rect.top,
          title: shownTitle(tab),
        };
        dragRef.current = current;
        setDrag(current);
      }
      const dragged = tabs.find((tab) => tab.path === current.path);
      if (!dragged) return;
      const boxes = bucketBoxes(dragged);
      insertion.current = insertionIndex(boxes, current.path, event.clientX);
      updateShifts(dragShifts(boxes, current.path, insertion.current, current.width));
    };

    const clear = () => {
      press.current = null;
      dragRef.current = null;
      insertion.current = -1;
      setDrag(null);
      updateShifts({});
    };

    const onUp = () => {
      const current = dragRef.current;
      if (current) {
        const next = reorderAfterDrop(tabs, current.path, insertion.current);
        if (next) setOrder(next);
        swallowNextClick();
      }
      clear();
    };

    window.addEventListener("pointermove", onMove);
    window.addEventListener("pointerup", onUp);
    window.addEventListener("pointercancel", clear);
    return () => {
      window.removeEventListener("pointermove", onMove);
      window.removeEventListener("pointerup", onUp);
      window.removeEventListener("pointercancel", clear);
    };
  }, [tabs, setOrder]);

  const draggedTab = drag ? tabs.find((tab) => tab.path === drag.path) : undefined;
  return {
    drag,
    onPointerDown,
    registerNode,
    getTransform: (path: string) => shifts[path] ?? 0,
    isDragSource: (path: string) => drag?.path === path,
    draggedBucket: draggedTab ? bucketKey(draggedTab) : null,
  };
}
