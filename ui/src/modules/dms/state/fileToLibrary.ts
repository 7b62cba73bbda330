// A document built elsewhere in the program (a statement's report) filed into the library through
// its one send path, checked against the same upload limits as the library's own uploads.
import { atom } from "../../../shell/state/jotai";
import { sendUpload } from "../api/uploadSend";
import { ensureUploadLimitsAtom } from "./uploadLimits";

/** Sends the multipart form to the library; fails with an UploadFailure or the server's error. */
export const fileToLibraryAtom = atom(null, async (_get, set, form: FormData): Promise<void> => {
  const limits = await set(ensureUploadLimitsAtom);
  await sendUpload<unknown>("/documents", form, limits);
});
