// How a write ended, as the one classification every page tells its user: stored, refused by
// the server, not reached (and whether it may have been stored all the same), or answered in a
// shape the program cannot read.
import type { TFunction } from "i18next";
import { UnreadableAnswer } from "../../kit/answerShape";
import { ApiError } from "./apiError";
import { mayHaveArrived, RequestFailure, type RequestFailureKind } from "./requestFailure";

export type WriteEnd =
  | { readonly kind: "done" }
  /** The server answered with a failure; its own text when it gave one. */
  | { readonly kind: "refused"; readonly status: number; readonly message: string | null }
  /** No answer: `mayBeStored` when the request was sent and its answer lost. */
  | { readonly kind: "notReached"; readonly reason: RequestFailureKind; readonly mayBeStored: boolean }
  /** An answer came that cannot be read: too large, not JSON, or of the wrong shape. */
  | { readonly kind: "unreadable" }
  /** The program stopped before sending (no company, a check of its own); its message. */
  | { readonly kind: "failed"; readonly message: string };

export const WRITE_DONE: WriteEnd = { kind: "done" };

export function writeEndOf(error: unknown): WriteEnd {
  if (error instanceof ApiError) return { kind: "refused", status: error.status, message: error.serverMessage };
  if (error instanceof RequestFailure) {
    if (error.kind === "tooLarge") return { kind: "unreadable" };
    return { kind: "notReached", reason: error.kind, mayBeStored: mayHaveArrived(error.kind) };
  }
  if (error instanceof UnreadableAnswer || error instanceof SyntaxError) return { kind: "unreadable" };
  // a raw fetch failure from code that does not go through the client
  if (error instanceof TypeError) return { kind: "notReached", reason: "cutOff", mayBeStored: true };
  const message = error instanceof Error ? error.message : typeof error === "string" ? error : "";
  return { kind: "failed", message };
}

/** Whether the write may have been stored although the program was not told so. */
export function mayBeStored(end: WriteEnd): boolean {
  return (end.kind === "notReached" && end.mayBeStored) || end.kind === "unreadable";
}

/**
 * How a try ended, told for the change it carries: when an earlier try of the same change may
 * have been stored, "nothing was saved" is not true of this one's failure to reach the server.
 */
export function afterEarlierTry(end: WriteEnd, earlierMayBeStored: boolean): WriteEnd {
  return earlierMayBeStored && end.kind === "notReached" && !end.mayBeStored ? { ...end, mayBeStored: true } : end;
}

/** The text that tells the user how the write ended, in the UI's language. */
export function writeEndText(t: TFunction, end: WriteEnd): string {
  switch (end.kind) {
    case "done":
      return t("common:write.done");
    case "refused":
      return end.message ?? t("common:write.refused", { status: end.status });
    case "notReached":
      return `${t(`common:request.${end.reason}`)} ${t(end.mayBeStored ? "common:write.mayBeStored" : "common:write.notStored")}`;
    case "unreadable":
      return t("common:write.unreadable");
    case "failed":
      return end.message || t("common:write.failed");
  }
}

/** How a failed write ended, as the text to show: `writeEndText` of the error's end. */
export function writeFailureText(t: TFunction, error: unknown): string {
  return writeEndText(t, writeEndOf(error));
}
