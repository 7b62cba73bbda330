// Why an upload did not reach the library, as a code the pages turn into their own text. A time-out
// or a cut connection stays the REST client's RequestFailure, so the one write rule tells whether it
// may have been stored.
import type { TFunction } from "i18next";
import { RequestFailure } from "../../../shell/api";

/** Over a limit: refused before sending, or answered 413; the limit when known. */
export interface UploadFailureReason {
  kind: "tooLarge";
  limitMb: number | null;
}

export class UploadFailure extends Error {
  constructor(readonly reason: UploadFailureReason) {
    super(`upload failed: ${reason.kind}`);
    this.name = "UploadFailure";
  }
}

/** The text a page shows for a failed upload: ours for a limit, a time-out or a cut connection, the server's otherwise. */
export function uploadFailureText(t: TFunction, error: unknown): string {
  if (error instanceof UploadFailure) {
    const { limitMb } = error.reason;
    return limitMb === null ? t("capture.upload.tooLargeForServer") : t("capture.upload.tooLarge", { limit: limitMb });
  }
  if (error instanceof RequestFailure && (error.kind === "timedOut" || error.kind === "cutOff")) {
    return t(error.kind === "timedOut" ? "capture.upload.timedOut" : "capture.upload.cutOff");
  }
  return (error instanceof Error && error.message) || t("capture.upload.failed");
}
