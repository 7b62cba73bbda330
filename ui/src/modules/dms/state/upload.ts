// The one upload road: the file checked against the upload limits, staged progress, previews made
// in the page, one bounded multipart request, the stored record read back, put first in the
// library and selected. It reports its own outcome with a toast (and the progress cell's message)
// and resolves with the stored document, or null after a failure.
import { formatLongDate } from "../../../kit/dates";
import { i18n } from "../../../shell/i18n";
import { toast } from "../../../shell/toast";
import { atom } from "../../../shell/state/jotai";
import { dmsApi } from "../api/dmsApi";
import { resolveTagIds } from "../api/tagCache";
import { UploadFailure, uploadFailureText } from "../api/uploadFailure";
import { askChoice } from "../../../kit/confirm";
import { withoutBidiControls } from "../../../kit/bidiControls";
import { settleEarlierTry, type EarlierTry, type EarlierTrySettled } from "../../../kit/earlierTry";
import { fromPress, mayBeStored, writeEndOf, type PressedWrite } from "../../../shell/api";
import { userAtom } from "../../../shell/session";
import { sizeRefusal } from "../api/uploadRules";
import { uploadWrite } from "../api/uploadSend";
import { wait } from "../lib/wait";
import { documentsAtom, selectedDocumentAtom, tagNamesAtom, uploadProgressAtom } from "./dmsAtoms";
import { guardedSet } from "./guardedSet";
import { heldTries } from "./heldTries";
import { previewMaker } from "./previewMaker";
import { ensureUploadLimitsAtom } from "./uploadLimits";
import type { DmsDocument, DmsUploadInput, PreviewSet, UploadProgress } from "./types";

export const uploadStageDelaysMs = { reading: 400, sending: 500, processing: 400 };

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

/** An upload that may have been stored although its answer was lost: what it sent, with the kit's marks. */
interface UnsureUpload extends EarlierTry {
  readonly title: string;
  readonly file: File;
}

// The library's last upload whose answer was lost: the next upload, from the upload page or the
// scan wizard, looks for it in the library before sending anything.
const unsureUploads = heldTries<UnsureUpload>("upload");
const LAST = "last";

/** Another company's library is not looked in for it. */
export function forgetUnsureUploads(): void {
  unsureUploads.clear();
}

/** Whether a failed upload may still have been stored: the one write rule, and nothing sent is nothing stored. */
export function lostAnswer(error: unknown, sent: boolean): "timedOut" | "cutOff" | "unreadable" | null {
  const end = writeEndOf(error);
  if (!sent || !mayBeStored(end)) return null;
  return end.kind === "notReached" ? (end.reason === "timedOut" ? "timedOut" : "cutOff") : "unreadable";
}

const sameFile = (a: File, b: File) => a.name === b.name && a.size === b.size && a.type === b.type && a.lastModified === b.lastModified;

const named = (doc: DmsDocument) => i18n.t("capture.upload.earlier.named", { title: withoutBidiControls(doc.title.trim()), date: formatLongDate(doc.uploadedAt, i18n.language, "moment") || "—" });

const isItTheTry = (doc: DmsDocument) =>
  askChoice({
    title: i18n.t("capture.upload.earlier.isItTitle"),
    message: i18n.t("capture.upload.earlier.isItMessage", { document: named(doc) }),
    confirmLabel: i18n.t("capture.upload.earlier.isItYes"),
    cancelLabel: i18n.t("capture.upload.earlier.isItNo"),
  });

const sendAsWell = (doc: DmsDocument) =>
  askChoice({
    title: i18n.t("capture.upload.earlier.asWellTitle"),
    message: i18n.t("capture.upload.earlier.asWellMessage", { document: named(doc) }),
    confirmLabel: i18n.t("capture.upload.earlier.asWellYes"),
    cancelLabel: i18n.t("capture.upload.earlier.asWellNo"),
  });

/** After a lost answer, what this upload does about the earlier try as it was sent, whatever changed since. */
async function settleUnsureUpload(input: DmsUploadInput): Promise<EarlierTrySettled<DmsDocument>> {
  const earlier = unsureUploads.get(LAST);
  if (earlier === undefined) return { kind: "send", seen: null };
  const found = await dmsApi.findUploaded({ title: earlier.title, sizeBytes: earlier.file.size }, earlier);
  const changed = input.title.trim() !== earlier.title.trim() || !sameFile(input.file, earlier.file);
  return settleEarlierTry(found, { isItTheTry, sendAsWell: changed ? sendAsWell : null });
}

// Held from the press (the caller's, when it did work of its own first) until the outcome is told:
// the stages, tags and previews before the request count as the upload running.
export const uploadDocumentAtom = atom(null, (get, rawSet, input: DmsUploadInput, pressed?: PressedWrite): Promise<DmsDocument | null> =>
  fromPress(pressed ?? uploadWrite(input.file.name), async (write) => {
    const set = guardedSet(get, rawSet);
    const progress = (stage: UploadProgress["stage"], percent: number, message: string) => set(uploadProgressAtom, { stage, percent, message });
    const show = (doc: DmsDocument) => {
      set(documentsAtom, (list) => [doc, ...list.filter((entry) => entry.id !== doc.id)]);
      set(selectedDocumentAtom, doc);
      progress("done", 100, "Document importé avec succès");
    };
    // Set as the file is sent: when, and what the library held before.
    let sent: EarlierTry | null = null;
    try {
      const settled = await settleUnsureUpload(input);
      if (settled.kind === "wait") return null;
      if (settled.kind === "keep") {
        unsureUploads.drop(LAST);
        const found = settled.record;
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
      const tagNames = input.tags ?? [];
      const tagIds = await resolveTagIds(tagNames);
      // A tag this upload created is offered by the library's filter and the forms at once.
      set(tagNamesAtom, (known) => [...known, ...tagNames.filter((name, i) => !known.includes(name) && tagNames.indexOf(name) === i)]);
      const previews = await makePreviews(input);
      // Every document the library showed before this try, and the one the look-up showed, is not its own.
      const knownIds = new Set(get(documentsAtom).map((doc) => doc.id));
      if (settled.seen) knownIds.add(settled.seen.id);
      const user = get(userAtom);
      sent = { sinceMs: Date.now(), knownIds, userId: user ? String(user.id) : null };
      const uploaded = await dmsApi.uploadDocument({ input, tagIds, previews }, limits, write);
      unsureUploads.drop(LAST);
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
      const lost = lostAnswer(error, sent !== null);
      if (lost !== null && sent !== null) unsureUploads.keep(LAST, { ...sent, title: input.title, file: input.file }, withoutBidiControls(input.file.name));
      const message = lost === null ? uploadFailureText(i18n.t, error) : i18n.t(`capture.upload.lost.${lost}`);
      progress("error", 0, message);
      toast.error(message);
      return null;
    }
  }),
);
