// What the upload page tells of the notes it posts to the document it has just stored.
import type { TFunction } from "i18next";
import { writeEndOf } from "../../../../shell/api";
import type { UnkeptNote } from "../../lib/sentNote";

export interface NotesNotice {
  title: string;
  /** The notes concerned, one a line. */
  body: string;
}

/** Why a note was not kept: the server's own message, else that the server was not reached. */
function reasonOf(t: TFunction, error: unknown): string {
  const end = writeEndOf(error);
  return end.kind === "refused" && end.message ? end.message : t("dmsLibrary.notes.notReached");
}

const lines = (notes: readonly UnkeptNote[]) => notes.map(({ text }) => `“${text}”`).join("\n");

/**
 * Nothing when every note was kept; else the notes not kept (add them again) with the first
 * reason, and apart those whose answer was lost (they may be stored; adding one again looks first).
 */
export function unkeptNotesNotices(t: TFunction, unkept: readonly UnkeptNote[]): NotesNotice[] {
  const notKept = unkept.filter((note) => !note.mayBeStored);
  const maybe = unkept.filter((note) => note.mayBeStored);
  const notices: NotesNotice[] = [];
  const [first] = notKept;
  if (first) notices.push({ title: t("dmsLibrary.notes.notKept", { reason: reasonOf(t, first.error) }), body: lines(notKept) });
  if (maybe.length > 0) notices.push({ title: t("dmsLibrary.notes.mayBeKept"), body: lines(maybe) });
  return notices;
}
