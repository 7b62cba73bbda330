// The one rule of a lost-answer look-up: after a write whose answer was lost, which stored record
// may be that write's own. A record matching what was sent counts only when the signed-in user
// made it (where the server says who), the page did not know it before the first try, and the
// server stored it since that try; one whose time the server does not say is only a candidate,
// which the user confirms or not.
import type { ConfirmAnswer } from "./confirm";

/** The server's clock may run behind the page's by this much. */
export const CLOCK_SKEW_MS = 120_000;

/** What a page remembers of a write whose answer was lost, besides what it sent. */
export interface EarlierTry {
  /** When the first try began. */
  readonly sinceMs: number;
  /** The records the page knew before the first try: none of them is the try's own. */
  readonly knownIds: ReadonlySet<string>;
  /** The signed-in user; null when the page does not know. */
  readonly userId: string | null;
}

/** Which record it is, who made it and when, as far as the server says. */
export interface RecordMark {
  readonly id: string | number;
  readonly by?: string | number | null;
  readonly at?: string | null;
}

export type TryVerdict = "stored" | "candidate" | "other";

const said = <T>(value: T | null | undefined): value is T => value !== undefined && value !== null && value !== "";

/** Whether a record that matches what the earlier try sent is that try's own. */
export function earlierTryVerdict(mark: RecordMark, earlier: EarlierTry): TryVerdict {
  if (earlier.knownIds.has(String(mark.id))) return "other";
  if (said(mark.by) && earlier.userId !== null && String(mark.by) !== earlier.userId) return "other";
  const stored = said(mark.at) ? Date.parse(mark.at) : Number.NaN;
  if (Number.isNaN(stored)) return "candidate";
  return stored >= earlier.sinceMs - CLOCK_SKEW_MS ? "stored" : "other";
}

export interface FoundTry<T> {
  readonly record: T;
  /** The server's time says it is the try's own; otherwise the user is asked. */
  readonly sure: boolean;
}

/** The record the earlier try stored (sure), else the first candidate, else null. */
export function findEarlierTry<T>(records: readonly T[], sameAsSent: (record: T) => boolean, markOf: (record: T) => RecordMark, earlier: EarlierTry): FoundTry<T> | null {
  let candidate: T | null = null;
  for (const record of records) {
    if (!sameAsSent(record)) continue;
    const verdict = earlierTryVerdict(markOf(record), earlier);
    if (verdict === "stored") return { record, sure: true };
    if (verdict === "candidate") candidate ??= record;
  }
  return candidate === null ? null : { record: candidate, sure: false };
}

/** The user's questions about a found earlier try, each answered yes, no or not at all. */
export interface EarlierTryQuestions<T> {
  /** A candidate whose time the server does not say: is it the one just saved? */
  isItTheTry(record: T): Promise<ConfirmAnswer>;
  /** The try was stored and what is typed changed since: send the changed one as well? Null when nothing changed. */
  sendAsWell: ((record: T) => Promise<ConfirmAnswer>) | null;
}

export type EarlierTrySettled<T> =
  /** Send what is typed; `seen` is a record the look-up showed, now known to the page. */
  | { readonly kind: "send"; readonly seen: T | null }
  /** The earlier try stored it: send nothing. */
  | { readonly kind: "keep"; readonly record: T }
  /** The user closed a question: nothing is sent and the page stays as it is. */
  | { readonly kind: "wait" };

/**
 * What the next save does after the look-up for an earlier try: nothing found sends; a try stored
 * with nothing changed since keeps it without asking; otherwise the user says, and nothing is sent
 * before the answer.
 */
export async function settleEarlierTry<T>(found: FoundTry<T> | null, ask: EarlierTryQuestions<T>): Promise<EarlierTrySettled<T>> {
  if (found === null) return { kind: "send", seen: null };
  const { record } = found;
  if (!found.sure) {
    const answer = await ask.isItTheTry(record);
    if (answer === "dismissed") return { kind: "wait" };
    if (answer === "no") return { kind: "send", seen: record };
  }
  if (ask.sendAsWell === null) return { kind: "keep", record };
  const answer = await ask.sendAsWell(record);
  if (answer === "dismissed") return { kind: "wait" };
  return answer === "yes" ? { kind: "send", seen: record } : { kind: "keep", record };
}
