// Work a page can start ahead, once it has nothing more urgent to do.

/** Runs `work` when the page is idle; the returned function cancels it if it has not run yet. */
export function whenIdle(work: () => void): () => void {
  // Not every web view has idle callbacks; a zero timeout still lets the current work finish first.
  if (typeof requestIdleCallback === "function") {
    const id = requestIdleCallback(() => work());
    return () => cancelIdleCallback(id);
  }
  const timer = setTimeout(work, 0);
  return () => clearTimeout(timer);
}
