// A value that follows another once it has stopped changing: what search-as-you-type asks the
// server for is the text after a pause in the typing, not every letter.
import { useEffect, useState } from "react";

/** How long typing pauses before what was typed is asked for. */
export const TYPING_PAUSE_MS = 350;

/**
 * `value` once it has stayed the same for `pauseMs`. A change for which `waits(next, settled)` is
 * false (a page turned, a filter chosen) is taken at once. `waits` is a module-level function.
 */
export function useSettled<T>(value: T, pauseMs: number, waits: (next: T, settled: T) => boolean): T {
  const [settled, setSettled] = useState(value);
  const changed = !Object.is(value, settled);
  const waiting = changed && waits(value, settled);
  // Taken at once: set while rendering, so no render shows the older value.
  if (changed && !waiting) setSettled(value);
  useEffect(() => {
    if (!waiting) return;
    const timer = setTimeout(() => setSettled(value), pauseMs);
    return () => clearTimeout(timer);
  }, [value, waiting, pauseMs]);
  return waiting ? settled : value;
}
