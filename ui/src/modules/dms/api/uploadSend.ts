// The one way the library sends a file: refused before sending when over a limit, bounded in
// time by the REST client's upload rule, and every way it can fail ends in an error (a reset or a
// silent server included, as the client's RequestFailure).
import { withoutBidiControls } from "../../../kit/bidiControls";
import { ApiError, apiFetch, uploadTimeoutMs } from "../../../shell/api";
import { dmsPath } from "./transport";
import { UploadFailure } from "./uploadFailure";
import { formSizes, megabytes, sizeRefusal, type UploadLimits } from "./uploadRules";

/** The sent file's name, as the user picked it. */
function fileName(form: FormData): string | undefined {
  const file = form.get("file");
  return file instanceof File ? withoutBidiControls(file.name) : undefined;
}

export async function sendUpload<T>(path: string, form: FormData, limits: UploadLimits, method: "POST" | "PUT" = "POST"): Promise<T> {
  const fullPath = dmsPath(path);
  const sizes = formSizes(form);
  // The settings' maximum is for the file; the server's limit is for the whole request.
  const limitMb = sizeRefusal(sizes.file, limits) ?? sizeRefusal(sizes.body, { ...limits, pageMaxMb: 0 });
  if (limitMb !== null) throw new UploadFailure({ kind: "tooLarge", limitMb });
  try {
    return await apiFetch<T>(fullPath, { method, body: form, timeoutMs: uploadTimeoutMs(sizes.body), write: { subject: "upload", name: fileName(form) } });
  } catch (error) {
    if (error instanceof ApiError && error.status === 413) {
      throw new UploadFailure({ kind: "tooLarge", limitMb: limits.serverMaxBytes === null ? null : megabytes(limits.serverMaxBytes) });
    }
    throw error;
  }
}
