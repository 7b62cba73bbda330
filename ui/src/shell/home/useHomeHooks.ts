// Small view hooks of the dashboard: the ticking clock and an element's width.
import { useCallback, useEffect, useRef, useState } from "react";
import { usePageVisible } from "../../kit/usePageVisible";

/** Calls `tick` with the current time every interval while the page is on screen, and once as soon
 * as it shows again: a hidden window's clock stands still and catches up when it shows. `tick` must
 * keep its identity across renders. */
export function useTicker(tick: (now: Date) => void, intervalMs = 1000) {
  const visible = usePageVisible();
  useEffect(() => {
    if (!visible) return;
    const run = () => tick(new Date());
    const catchUp = setTimeout(run, 0);
    const timer = setInterval(run, intervalMs);
    return () => {
      clearTimeout(catchUp);
      clearInterval(timer);
    };
  }, [tick, intervalMs, visible]);
}

/** What `read` makes of the current time, read again every interval while the page is on screen. A
 * reading equal to the last one renders nothing, so a part that shows only the hour is not redrawn
 * every second. `read` must keep its identity across renders (a module-level function). */
export function useClock<T>(read: (now: Date) => T, intervalMs = 1000): T {
  const [value, setValue] = useState(() => read(new Date()));
  const tick = useCallback((now: Date) => setValue(() => read(now)), [read]);
  useTicker(tick, intervalMs);
  return value;
}

/** Follows an element's width as the window resizes; `fallback` until it is measured. */
export function useElementWidth<T extends HTMLElement>(fallback: number) {
  const ref = useRef<T>(null);
  const [width, setWidth] = useState(fallback);
  useEffect(() => {
    const element = ref.current;
    if (!element || typeof ResizeObserver === "undefined") return;
    const measure = () => {
      if (element.clientWidth > 0) setWidth(element.clientWidth);
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { ref, width };
}
