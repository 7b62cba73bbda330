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
    super(texts.t(`request.${kind}`, { lng: readStoredLanguage(), limit: limitBytes / MIB }));
    this.name = "RequestFailure";
  }
}

/** Whether a request that failed this way may still have been carried out by the server. */
export function mayHaveArrived(kind: RequestFailureKind): boolean {
  return kind === "timedOut" || kind === "cutOff";
}
