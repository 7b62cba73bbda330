// The one upload road: the file checked against the upload limits, staged progress, previews made
// in the page, one bounded multipart request, the stored record read back, put first in the
// library and selected. It reports its own outcome with a toast (and the progress cell's message)
// and resolves with the stored document, or null after a failure.
import { i18n } from "../../../shell/i18n";
import { toast } from "../../../shell/toast";
import { atom } from "../../../shell/state/jotai";
import { dmsApi } from "../api/dmsApi";
import { resolveTagIds } from "../api/tagCache";
import { UploadFailure, uploadFailureText } from "../api/uploadFailure";
import { UnreadableAnswer } from "../../../kit/answerShape";
import { sizeRefusal } from "../api/uploadRules";
import { documentsAtom, selectedDocumentAtom, uploadProgressAtom } from "./dmsAtoms";
import { guardedSet } from "./guardedSet";
import { previewMaker } from "./previewMaker";
import { ensureUploadLimitsAtom } from "./uploadLimits";
import type { DmsDocument, DmsUploadInput, PreviewSet, UploadProgress } from "./types";

export const uploadStageDelaysMs = { reading: 400, sending: 500, processing: 400 };

const wait = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

const hasBlobs = (set: PreviewSet) => Object.values(set.blobs).some(Boolean);

async function makePreviews(input: DmsUploadInput): Promise<PreviewSet> {
  const maker = previewMaker();
  let previews = await maker.generatePreviews(input.file);
  const type = input.file.type;
  const drawnElsewhere = !type.startsWith("image/") && !type.startsWith("video/") && type !== "application/pdf";
  if (input.previewFull && (drawnElsewhere || !hasBlobs(previews))) {
    const engine = await maker.enginePreviewsFromDataUrl(input.previewFull);
    if (hasBlobs(engine)) previews = { blobs: engine.blobs, thumb_b64: engine.thumb_b64 || previews.thumb_b64 };
  }
  return previews;
}

// Files whose upload may have been stored although its answer was lost, with when the first try
// began: the next try looks for the document in the library before sending the file again.
let unsureUploads = new WeakMap<File, number>();

/** Another company's library is not looked in for them. */
export function forgetUnsureUploads(): void {
  unsureUploads = new WeakMap();
}

/** How a failed upload may still have been stored by the server, or null when it was not. */
function lostAnswer(error: unknown): "timedOut" | "cutOff" | "unreadable" | null {
  if (error instanceof UploadFailure) return error.reason.kind === "timedOut" || error.reason.kind === "cutOff" ? error.reason.kind : null;
  return error instanceof UnreadableAnswer ? "unreadable" : null;
}

async function lookForUpload(input: DmsUploadInput): Promise<DmsDocument | null> {
  const sinceMs = unsureUploads.get(input.file);
  if (sinceMs === undefined) return null;
  const found = await dmsApi.findUploaded({ title: input.title, sizeBytes: input.file.size, sinceMs });
  if (found) unsureUploads.delete(input.file);
  return found;
}

export const uploadDocumentAtom = atom(null, async (get, rawSet, input: DmsUploadInput): Promise<DmsDocument | null> => {
  const set = guardedSet(get, rawSet);
  const progress = (stage: UploadProgress["stage"], percent: number, message: string) => set(uploadProgressAtom, { stage, percent, message });
  const show = (doc: DmsDocument) => {
    set(documentsAtom, (list) => [doc, ...list.filter((entry) => entry.id !== doc.id)]);
    set(selectedDocumentAtom, doc);
    progress("done", 100, "Document importé avec succès");
  };
  let sentAt: number | null = null;
  try {
    const found = await lookForUpload(input);
    if (found) {
      show(await dmsApi.getDocument(found.id).catch(() => found));
      toast.success(i18n.t("capture.upload.foundStored"));
      return found;
    }
    const limits = await rawSet(ensureUploadLimitsAtom);
    // A file over a limit is refused before any work on it.
    const limitMb = sizeRefusal(input.file.size, limits);
    if (limitMb !== null) throw new UploadFailure({ kind: "tooLarge", limitMb });
    progress("reading", 10, "Lecture du fichier…");
    await wait(uploadStageDelaysMs.reading);
    progress("uploading", 35, "Envoi vers le serveur…");
    await wait(uploadStageDelaysMs.sending);
    progress("uploading", 65, "Traitement du fichier…");
    await wait(uploadStageDelaysMs.processing);
    progress("processing", 85, "Extraction OCR…");
    const tagIds = await resolveTagIds(input.tags ?? []);
    const previews = await makePreviews(input);
    sentAt = Date.now();
    const uploaded = await dmsApi.uploadDocument({ input, tagIds, previews }, limits);
    unsureUploads.delete(input.file);
    progress("processing", 95, "Indexation…");
    const stored = await dmsApi.getDocument(uploaded.id).catch(() => uploaded);
    const doc: DmsDocument = {
      ...stored,
      previewFull: stored.previewFull ?? uploaded.previewFull ?? null,
      thumb_b64: stored.thumb_b64 ?? uploaded.thumb_b64,
    };
    show(doc);
    toast.success("Document uploaded");
    return doc;
  } catch (error) {
    const lost = sentAt === null ? null : lostAnswer(error);
    if (lost !== null && sentAt !== null) unsureUploads.set(input.file, unsureUploads.get(input.file) ?? sentAt);
    const message = lost === null ? uploadFailureText(i18n.t, error) : i18n.t(`capture.upload.lost.${lost}`);
    progress("error", 0, message);
    toast.error(message);
    return null;
  }
});
