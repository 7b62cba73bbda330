// Why an upload did not reach the library, as a code the pages turn into their own text.
import type { TFunction } from "i18next";

export type UploadFailureReason =
  /** Over a limit: refused before sending, or answered 413; the limit when known. */
  | { kind: "tooLarge"; limitMb: number | null }
  /** No answer within the upload's time bound. */
  | { kind: "timedOut" }
  /** The connection failed before an answer (reset, closed, unreachable). */
  | { kind: "cutOff" };

export class UploadFailure extends Error {
  constructor(readonly reason: UploadFailureReason) {
    super(`upload failed: ${reason.kind}`);
    this.name = "UploadFailure";
  }
}

/** The text a page shows for a failed upload: ours for an UploadFailure, the server's otherwise. */
export function uploadFailureText(t: TFunction, error: unknown): string {
  if (error instanceof UploadFailure) {
    const { reason } = error;
    if (reason.kind === "tooLarge") return reason.limitMb === null ? t("capture.upload.tooLargeForServer") : t("capture.upload.tooLarge", { limit: reason.limitMb });
    return t(reason.kind === "timedOut" ? "capture.upload.timedOut" : "capture.upload.cutOff");
  }
  return (error instanceof Error && error.message) || t("capture.upload.failed");
}
