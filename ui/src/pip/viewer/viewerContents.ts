// The viewer's documents in memory: the shown one and the one after it, fetched while the shown one
// is on screen so that "next" finds its bytes there. A held document is fetched once; one that is
// neither shown nor next any more is dropped at once: its request stopped, its object URLs revoked,
// its PDF closed, its reading stopped.
import type { DisplayKind } from "../rules/kinds";
import { DocumentGone, fetchContent, releaseContent, showContent, type Fetched, type PipContent } from "./documentContent";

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
}

/** Without a token nothing is fetched and the viewer keeps its placeholder. */
const NO_TOKEN = new Error("no session");

const messageOf = (error: unknown) => (error instanceof Error && error.message !== "" ? error.message : "Load failed");
const ignore = () => undefined;

export class ViewerContents {
  private readonly held = new Map<string, Held>();
  private aheadKey: string | null = null;
  private wanted: [DocRequest | null, DocRequest | null] = [null, null];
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
    for (const key of [...this.held.keys()]) if (key !== shownKey && key !== aheadKey) this.drop(key);
    this.aheadKey = aheadKey;
    const gate = shown ? this.show(this.hold(shown)).fetched : Promise.resolve(null);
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

  private hold(request: DocRequest): Held {
    const key = requestKey(request);
    const existing = this.held.get(key);
    if (existing) return existing;
    const stop = new AbortController();
    const fetched = this.token().then((token) => {
      if (token === "") throw NO_TOKEN;
      return fetchContent(request.kind, request.companyId, request.docId, token, stop.signal);
    });
    const entry: Held = { request, stop, fetched, made: fetched.then((value) => (value.kind === "ready" ? value.content : null)), shown: false, state: NO_CONTENT, failed: false };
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
        this.settle(entry, { content: null, error: messageOf(error) });
        if (error instanceof DocumentGone && this.held.get(requestKey(entry.request)) === entry) this.goneListeners.forEach((listener) => listener(entry.request));
      },
    );
  }

  private settle(entry: Held, state: ContentState): void {
    if (this.held.get(requestKey(entry.request)) !== entry) return;
    if (entry.state.content === state.content && entry.state.error === state.error) return;
    entry.state = state;
    this.listeners.forEach((listener) => listener());
  }

  private drop(key: string): void {
    const entry = this.held.get(key);
    if (!entry) return;
    this.held.delete(key);
    entry.stop.abort();
    entry.made.then(releaseContent, ignore);
  }
}
