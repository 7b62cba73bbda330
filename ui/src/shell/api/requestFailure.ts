// Why a request got no usable answer, when it is not the server's refusal. The message is the
// UI's own text (never the web view's "Load failed" or "Failed to fetch"); code branches on `kind`.
import { i18n } from "../i18n";
import { MAX_ANSWER_BYTES, MIB } from "./requestBounds";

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
  constructor(readonly kind: RequestFailureKind) {
    super(i18n.t(`common:request.${kind}`, { limit: MAX_ANSWER_BYTES / MIB }));
    this.name = "RequestFailure";
  }
}

/** Whether a request that failed this way may still have been carried out by the server. */
export function mayHaveArrived(kind: RequestFailureKind): boolean {
  return kind === "timedOut" || kind === "cutOff";
}
