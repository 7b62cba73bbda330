// Whether a list has been loaded, and for which company. "Loaded" is not "not empty": a company
// with no tags has its (empty) list loaded and is not asked again on every visit. A failed load
// keeps its message until the user retries or the company changes; it never reads as empty.

export type LoadState =
  | { readonly status: "idle" }
  | { readonly status: "loading"; readonly companyId: string }
  | { readonly status: "loaded"; readonly companyId: string }
  | { readonly status: "failed"; readonly companyId: string; readonly error: string };

export const NOT_LOADED: LoadState = { status: "idle" };

export const loadingFor = (companyId: string): LoadState => ({ status: "loading", companyId });
export const loadedFor = (companyId: string): LoadState => ({ status: "loaded", companyId });
export const failedFor = (companyId: string, error: string): LoadState => ({ status: "failed", companyId, error });

export function isLoadedFor(state: LoadState, companyId: string | null | undefined): boolean {
  return state.status === "loaded" && state.companyId === companyId;
}

export function isLoadingFor(state: LoadState, companyId: string | null | undefined): boolean {
  return state.status === "loading" && state.companyId === companyId;
}

/**
 * A visit starts a load only when nothing was asked for this company yet (or another company's
 * list is held). A failure waits for the user's Retry, so a page whose server is down does not
 * ask again in a loop.
 */
export function shouldLoad(state: LoadState, companyId: string | null | undefined): boolean {
  if (!companyId) return false;
  return state.status === "idle" || state.companyId !== companyId;
}

/** The message of this company's failed load; null when its last load did not fail. */
export function failureFor(state: LoadState, companyId: string | null | undefined): string | null {
  return state.status === "failed" && state.companyId === companyId ? state.error : null;
}

/** The text of a failure to show the user: the error's own message, else the fallback. */
export function errorMessage(err: unknown, fallback: string): string {
  const message = err instanceof Error ? err.message : typeof err === "string" ? err : "";
  return message || fallback;
}

/**
 * What a page shows of its load: rows already on screen stay through a failed refresh, with the
 * failure beside them ("stale"); a failure with nothing to show is the whole page's ("failed"),
 * never an empty list. `shown` is whether the page holds rows of what it asked for.
 */
export type LoadView =
  | { readonly status: "loading" | "ready" }
  | { readonly status: "failed" | "stale"; readonly error: string };

export function loadView({ loading, error, shown }: { loading: boolean; error: string | null; shown: boolean }): LoadView {
  // While a new load runs, the last one's failure is no longer what the page is waiting on.
  if (error !== null && !loading) return { status: shown ? "stale" : "failed", error };
  return { status: loading && !shown ? "loading" : "ready" };
}

/** What a page holds for a subject (an account, a period, a document) and how its load of `subject` stands. */
export interface SubjectLoad<T> {
  /** The subject the page asks about now, as a key. */
  subject: string;
  /** The subject `held` was loaded for; null when nothing is held. */
  heldFor: string | null;
  held: T;
  loading: boolean;
  error: string | null;
}

/**
 * What a page shows while it asks about a subject: what it holds only under the subject it was
 * loaded for, so a previous account's or period's figures never stand under the new heading while
 * the new answer comes (a refresh of the same subject keeps them on screen). Until this subject's
 * answer is held the page is loading, or failed.
 */
export function subjectLoadView<T>({ subject, heldFor, held, loading, error }: SubjectLoad<T>): { view: LoadView; shown: T | null } {
  const own = heldFor === subject;
  const loaded = loadView({ loading, error, shown: own });
  const view: LoadView = !own && loaded.status === "ready" ? { status: "loading" } : loaded;
  return { view, shown: own && view.status !== "failed" ? held : null };
}
