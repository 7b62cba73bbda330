// Small view hooks of the dashboard: the ticking clock and an element's width.
import { useEffect, useRef, useState } from "react";
import { usePageVisible } from "../../kit/usePageVisible";

/** The current time, refreshed every interval while the page is on screen; a hidden window's
 * clock stands still and catches up as soon as it shows again. */
export function useNow(intervalMs = 1000): Date {
  const visible = usePageVisible();
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    if (!visible) return;
    const tick = () => setNow(new Date());
    const catchUp = setTimeout(tick, 0);
    const timer = setInterval(tick, intervalMs);
    return () => {
      clearTimeout(catchUp);
      clearInterval(timer);
    };
  }, [intervalMs, visible]);
  return now;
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
