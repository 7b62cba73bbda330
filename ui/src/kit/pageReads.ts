// The reads of the page shown. A page (or a view within one) the user leaves waits for none of
// its reads any more, so those still running are stopped, not left to run to their end. A read
// begun while no page is shown (the frame's own) belongs to none and ends on its own.

export interface PageReads {
  /**
   * A page is shown, `depth` pages deep (a view within a page is one deeper): reads begun from
   * now on are those of the deepest page shown. Returns its leave, which stops its reads.
   */
  enter(depth?: number): () => void;
  /** Gives the read to the deepest page shown now, if any; a read stopped otherwise leaves it. */
  hold(read: AbortController): void;
}

interface Shown {
  depth: number;
  reads: Set<AbortController>;
}

export function pageReads(): PageReads {
  // The pages entered and not left, in the order they were entered.
  const shown: Shown[] = [];
  const deepest = () => shown.reduce<Shown | undefined>((found, page) => (found && found.depth > page.depth ? found : page), undefined);
  return {
    enter: (depth = 0) => {
      const page: Shown = { depth, reads: new Set() };
      shown.push(page);
      return () => {
        const at = shown.indexOf(page);
        if (at >= 0) shown.splice(at, 1);
        for (const read of page.reads) read.abort();
        page.reads.clear();
      };
    },
    hold: (read) => {
      const page = deepest();
      if (!page || read.signal.aborted) return;
      page.reads.add(read);
      read.signal.addEventListener("abort", () => page.reads.delete(read), { once: true });
    },
  };
}

/** The window's pages: the routes enter each page they show. */
export const shownPage = pageReads();
