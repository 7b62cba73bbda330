// The one way the library sends a file: refused before sending when over a limit, bounded in
// time, and every way it can fail ends in an error (a reset or a silent server included).
import { ApiError, apiFetch } from "../../../shell/api";
import { dmsPath } from "./transport";
import { UploadFailure } from "./uploadFailure";
import { formSizes, megabytes, sizeRefusal, uploadTimeoutMs, type UploadLimits } from "./uploadRules";

export async function sendUpload<T>(path: string, form: FormData, limits: UploadLimits, method: "POST" | "PUT" = "POST"): Promise<T> {
  const fullPath = dmsPath(path);
  const sizes = formSizes(form);
  // The settings' maximum is for the file; the server's limit is for the whole request.
  const limitMb = sizeRefusal(sizes.file, limits) ?? sizeRefusal(sizes.body, { ...limits, pageMaxMb: 0 });
  if (limitMb !== null) throw new UploadFailure({ kind: "tooLarge", limitMb });
  const bound = new AbortController();
  let timer: ReturnType<typeof setTimeout> | undefined;
  // The bound does not rely on the request honouring its signal: a send that never settles is
  // given up all the same.
  const expired = new Promise<never>((_, reject) => {
    timer = setTimeout(() => {
      bound.abort();
      reject(new UploadFailure({ kind: "timedOut" }));
    }, uploadTimeoutMs(sizes.body));
  });
  try {
    return await Promise.race([apiFetch<T>(fullPath, { method, body: form, signal: bound.signal }), expired]);
  } catch (error) {
    if (bound.signal.aborted) throw new UploadFailure({ kind: "timedOut" });
    if (error instanceof ApiError && error.status === 413) {
      throw new UploadFailure({ kind: "tooLarge", limitMb: limits.serverMaxBytes === null ? null : megabytes(limits.serverMaxBytes) });
    }
    // fetch rejects with a TypeError when the connection fails
    if (error instanceof TypeError) throw new UploadFailure({ kind: "cutOff" });
    throw error;
  } finally {
    clearTimeout(timer);
  }
}
