// A document built elsewhere in the program (a statement's report) filed into the library through
// its one send path, checked against the same upload limits as the library's own uploads.
import type { PressedWrite } from "../../../shell/api";
import { atom } from "../../../shell/state/jotai";
import { sendUpload } from "../api/uploadSend";
import { ensureUploadLimitsAtom } from "./uploadLimits";

/**
 * Sends the multipart form to the library; fails with an UploadFailure or the server's error.
 * `pressed`: the caller holds the upload since its press, the limits' look-up included.
 */
export const fileToLibraryAtom = atom(null, async (_get, set, form: FormData, pressed?: PressedWrite): Promise<void> => {
  const limits = await set(ensureUploadLimitsAtom);
  await sendUpload<unknown>("/documents", form, limits, pressed);
});
