// The reads of the page shown. A page (or a view within one) the user leaves waits for none of
// its reads any more, so those still running are stopped, not left to run to their end. A read
// begun while no page is shown (the frame's own) belongs to none and ends on its own.

export interface PageReads {
  /**
   * A page is shown, `depth` pages deep (a view within a page is one deeper): reads begun from
   * now on are those of the deepest page shown. Returns its leave, which stops its reads.
   */
  enter(depth?: number): () => void;
  /**
   * Gives the read to the deepest page shown now, if any; a read stopped otherwise leaves it.
   * Returns its release, for a read that ends: its page no longer stops it.
   */
  hold(read: AbortController): () => void;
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
      if (!page || read.signal.aborted) return () => undefined;
      const release = () => page.reads.delete(read);
      page.reads.add(read);
      read.signal.addEventListener("abort", release, { once: true });
      return () => {
        release();
        read.signal.removeEventListener("abort", release);
      };
    },
  };
}

/** The window's pages: the routes enter each page they show. */
export const shownPage = pageReads();

/**
 * Runs a one-off read (one no store's request counter numbers: a count, a document opened) as the
 * read of the deepest page shown now, so leaving that page stops it. Never for a write, nor for
 * the read that tells a write's outcome.
 */
export function readOfPage<T>(read: (signal: AbortSignal) => Promise<T>, pages: PageReads = shownPage): Promise<T> {
  const request = new AbortController();
  const release = pages.hold(request);
  return read(request.signal).finally(release);
}

/** A read's failure that is its stop (its page was left): nobody waits to be told of it. */
export const isStopped = (error: unknown) => error instanceof DOMException && error.name === "AbortError";
