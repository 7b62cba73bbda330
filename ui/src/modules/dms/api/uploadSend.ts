// The one way the library sends a file: refused before sending when over a limit, bounded in
// time by the REST client's upload rule, and every way it can fail ends in an error (a reset or a
// silent server included, as the client's RequestFailure).
import { withoutBidiControls } from "../../../kit/bidiControls";
import { ApiError, apiFetch, uploadTimeoutMs, type PressedWrite } from "../../../shell/api";
import { dmsPath } from "./transport";
import { UploadFailure } from "./uploadFailure";
import { formSizes, megabytes, sizeRefusal, type UploadLimits } from "./uploadRules";

/** An upload's write as the leave questions name it: by its file's name, as the user picked it. */
export const uploadWrite = (fileName: string) => ({ subject: "upload", name: withoutBidiControls(fileName) }) as const;

/** The sent file's name, as the user picked it. */
function fileName(form: FormData): string | undefined {
  const file = form.get("file");
  return file instanceof File ? withoutBidiControls(file.name) : undefined;
}

/** `pressed`: the upload is held since its Save was pressed, not only while its request runs. */
export async function sendUpload<T>(path: string, form: FormData, limits: UploadLimits, pressed?: PressedWrite): Promise<T> {
  const fullPath = dmsPath(path);
  const sizes = formSizes(form);
  // The settings' maximum is for the file; the server's limit is for the whole request.
  const limitMb = sizeRefusal(sizes.file, limits) ?? sizeRefusal(sizes.body, { ...limits, pageMaxMb: 0 });
  if (limitMb !== null) throw new UploadFailure({ kind: "tooLarge", limitMb });
  try {
    return await apiFetch<T>(fullPath, { method: "POST", body: form, timeoutMs: uploadTimeoutMs(sizes.body), write: pressed ?? { subject: "upload", name: fileName(form) } });
  } catch (error) {
    if (error instanceof ApiError && error.status === 413) {
      throw new UploadFailure({ kind: "tooLarge", limitMb: limits.serverMaxBytes === null ? null : megabytes(limits.serverMaxBytes) });
    }
    throw error;
  }
}
