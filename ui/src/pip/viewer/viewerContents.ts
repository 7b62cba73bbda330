// The viewer's documents in memory: the shown one and the one after it, fetched while the shown one
// is on screen so that "next" finds its bytes there. A held document is fetched once; one that is
// neither shown nor next any more is dropped at once (its request stopped, its object URLs revoked,
// its PDF closed, its reading stopped), except the last few shown, kept within a byte budget so that
// going back to them reads nothing again. Going to a document held from before asks the server
// about it first: a deleted one is said gone, one whose file changed is read again.
import type { DisplayKind } from "../rules/kinds";
import { DocumentGone, fetchContent, releaseContent, showContent, type Fetched, type PipContent } from "./documentContent";
import { documentFile } from "./fetchRaw";

export interface DocRequest {
  companyId: string;
  docId: string;
  kind: DisplayKind;
}

export interface ContentState {
  content: PipContent | null;
  error: string | null;
}

export const NO_CONTENT: ContentState = { content: null, error: null };

export const requestKey = (request: DocRequest): string => `${request.companyId}/${request.docId}`;

interface Held {
  request: DocRequest;
  stop: AbortController;
  fetched: Promise<Fetched>;
  /** Everything the entry has made so far, freed when it is dropped. */
  made: Promise<PipContent | null>;
  shown: boolean;
  state: ContentState;
  /** Its read failed (or found no session): it is read again when the viewer is opened again. */
  failed: boolean;
  /** The mark of the file read and how many bytes it holds, once fetched. */
  mark: string | null;
  size: number;
}

/** Documents shown before kept beside the shown one and the next, and the bytes they may hold together. */
const KEPT_COUNT = 3;
const KEPT_BYTES = 64 * 1024 * 1024;

/** Without a token nothing is fetched and the viewer keeps its placeholder. */
const NO_TOKEN = new Error("no session");

const messageOf = (error: unknown) => (error instanceof Error && error.message !== "" ? error.message : "Load failed");
const ignore = () => undefined;

export class ViewerContents {
  private readonly held = new Map<string, Held>();
  private aheadKey: string | null = null;
  private wanted: [DocRequest | null, DocRequest | null] = [null, null];
  private shownKey: string | null = null;
  /** Shown before, oldest first. */
  private readonly kept = new Map<string, Held>();
  private readonly listeners = new Set<() => void>();
  private readonly goneListeners = new Set<(request: DocRequest) => void>();

  constructor(private readonly token: () => Promise<string>) {}

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** Hears of each held document the server says was deleted, shown or fetched ahead. */
  onGone = (listener: (request: DocRequest) => void): (() => void) => {
    this.goneListeners.add(listener);
    return () => this.goneListeners.delete(listener);
  };

  stateOf(key: string): ContentState {
    return this.held.get(key)?.state ?? NO_CONTENT;
  }

  /** Shows `shown` and fetches `ahead` once the shown one's bytes are in; drops every other document. */
  want(shown: DocRequest | null, ahead: DocRequest | null): void {
    this.wanted = [shown, ahead];
    const shownKey = shown && requestKey(shown);
    const aheadKey = ahead && requestKey(ahead) !== shownKey ? requestKey(ahead) : null;
    for (const key of [...this.held.keys()]) if (key !== shownKey && key !== aheadKey) this.letGo(key);
    // Nothing shown (a sign-out, an empty list) or another company: what was kept goes too.
    for (const [key, entry] of this.kept) if (!shown || entry.request.companyId !== shown.companyId) this.release(key, entry);
    this.aheadKey = aheadKey;
    const moved = shownKey !== this.shownKey;
    this.shownKey = shownKey;
    const gate = shown ? this.show(this.goTo(shown, moved)).fetched : Promise.resolve(null);
    if (!ahead || aheadKey === null) return;
    void gate.catch(ignore).then(() => {
      if (this.aheadKey === aheadKey) this.hold(ahead);
    });
  }

  /** Reads again the documents whose read failed: the viewer is opened again, with a new session maybe. */
  readFailedAgain(): void {
    const failed = [...this.held].filter(([, entry]) => entry.failed);
    if (failed.length === 0) return;
    for (const [key] of failed) this.drop(key);
    this.want(...this.wanted);
    this.listeners.forEach((listener) => listener());
  }

  /** Drops everything: the viewer is leaving. */
  dispose(): void {
    this.want(null, null);
  }

  /** The shown document's entry; one held from before is asked about when the viewer moves to it. */
  private goTo(request: DocRequest, moved: boolean): Held {
    const key = requestKey(request);
    const before = this.held.get(key) ?? this.revive(key);
    if (!before) return this.hold(request);
    if (moved) this.recheck(before);
    return before;
  }

  private revive(key: string): Held | undefined {
    const entry = this.kept.get(key);
    if (!entry) return undefined;
    this.kept.delete(key);
    this.held.set(key, entry);
    return entry;
  }

  /** Asks the server about a held document: gone, it is said so; another file, it is read again. */
  private recheck(entry: Held): void {
    const { companyId, docId } = entry.request;
    void this.token()
      .then((token) => (token === "" ? null : documentFile(companyId, docId, token, entry.stop.signal)))
      .then((file) => {
        if (file === null || this.held.get(requestKey(entry.request)) !== entry) return;
        if (!file.exists) return this.gone(entry, new DocumentGone("HTTP 404"));
        if (file.mark !== null && entry.mark !== null && file.mark !== entry.mark) {
          this.drop(requestKey(entry.request));
          this.want(...this.wanted);
          this.listeners.forEach((listener) => listener());
        }
      })
      .catch(ignore);
  }

  private hold(request: DocRequest): Held {
    const key = requestKey(request);
    const existing = this.held.get(key) ?? this.revive(key);
    if (existing) return existing;
    const stop = new AbortController();
    const fetched = this.token().then((token) => {
      if (token === "") throw NO_TOKEN;
      return fetchContent(request.kind, request.companyId, request.docId, token, stop.signal);
    });
    const entry: Held = { request, stop, fetched, made: fetched.then((value) => (value.kind === "ready" ? value.content : null)), shown: false, state: NO_CONTENT, failed: false, mark: null, size: 0 };
    fetched.then(
      ({ mark, size }) => Object.assign(entry, { mark, size }),
      ignore,
    );
    this.held.set(key, entry);
    this.follow(entry);
    return entry;
  }

  private show(entry: Held): Held {
    if (entry.shown) return entry;
    entry.shown = true;
    entry.made = entry.fetched.then((value) => showContent(entry.request.kind, value, entry.stop.signal));
    this.follow(entry);
    return entry;
  }

  /** A picture fetched ahead is ready before it is shown; a file to read is ready once read. */
  private follow(entry: Held): void {
    entry.made.then(
      (content) => content !== null && this.settle(entry, { content, error: null }),
      (error: unknown) => {
        entry.failed = true;
        if (error === NO_TOKEN) return;
        if (error instanceof DocumentGone) this.gone(entry, error);
        else this.settle(entry, { content: null, error: messageOf(error) });
      },
    );
  }

  private gone(entry: Held, error: DocumentGone): void {
    this.settle(entry, { content: null, error: messageOf(error) });
    if (this.held.get(requestKey(entry.request)) === entry) this.goneListeners.forEach((listener) => listener(entry.request));
  }

  private settle(entry: Held, state: ContentState): void {
    if (this.held.get(requestKey(entry.request)) !== entry) return;
    if (entry.state.content === state.content && entry.state.error === state.error) return;
    entry.state = state;
    this.listeners.forEach((listener) => listener());
  }

  /** A document no longer shown nor next: kept when it was shown and drawn, within the budget; else dropped. */
  private letGo(key: string): void {
    const entry = this.held.get(key);
    if (!entry) return;
    if (!entry.shown || entry.failed || entry.state.content === null || entry.size > KEPT_BYTES) return this.drop(key);
    this.held.delete(key);
    this.kept.set(key, entry);
    let bytes = [...this.kept.values()].reduce((sum, held) => sum + held.size, 0);
    for (const [oldKey, old] of this.kept) {
      if (this.kept.size <= KEPT_COUNT && bytes <= KEPT_BYTES) break;
      bytes -= old.size;
      this.release(oldKey, old);
    }
  }

  private release(key: string, entry: Held): void {
    this.kept.delete(key);
    entry.made.then(releaseContent, ignore);
  }

  private drop(key: string): void {
    const entry = this.held.get(key);
    if (!entry) return;
    this.held.delete(key);
    entry.stop.abort();
    entry.made.then(releaseContent, ignore);
  }
}
