// Why a request got no usable answer, when it is not the server's refusal. The message is the
// UI's own text (never the web view's "Load failed" or "Failed to fetch"), in the language the
// user chose, in whichever window made the request; code branches on `kind`.
import { tellUnreadableWith } from "../../kit/answerShape";
import { readStoredLanguage } from "../i18n/language";
import { createPageTexts } from "../i18n/pageTexts";
import { MAX_ANSWER_BYTES, MIB } from "./requestBounds";

const texts = createPageTexts(import.meta.glob("./i18n/common.*.json", { eager: true }));
// An answer of the wrong shape is told in the same language as every other request failure.
tellUnreadableWith(() => texts.t("request.unreadable", { lng: readStoredLanguage() }));

export type RequestFailureKind =
  /** Nothing left the program: the request was never sent. */
  | "notSent"
  /** The host carries no such request (a path that could leave the server's base, a body it cannot read): nothing was sent. */
  | "refused"
  /** Sent, and no answer came within the request's time bound. */
  | "timedOut"
  /** The connection failed (refused, reset, closed) before the whole answer came. */
  | "cutOff"
  /** The answer was larger than the client reads. */
  | "tooLarge";

export class RequestFailure extends Error {
  /** `limitBytes`: the size bound a "tooLarge" answer went over. */
  constructor(
    readonly kind: RequestFailureKind,
    limitBytes = MAX_ANSWER_BYTES,
  ) {
    // A bound from a small file's listed size reads as "0.0011 MB", not as sixteen digits.
    super(texts.t(`request.${kind}`, { lng: readStoredLanguage(), limit: Number((limitBytes / MIB).toPrecision(2)) }));
    this.name = "RequestFailure";
  }
}

/** Whether a request that failed this way may still have been carried out by the server. */
export function mayHaveArrived(kind: RequestFailureKind): boolean {
  return kind === "timedOut" || kind === "cutOff";
}
