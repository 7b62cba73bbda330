// Whether a document holds the note a post sent when that post's answer was lost: the same text,
// and the kit's rule of an earlier try (the member's own, not on the document before the first
// try, stored since). A second send then finds it instead of storing the note twice.
import { askChoice } from "../../../kit/confirm";
import { withoutBidiControls } from "../../../kit/bidiControls";
import { findEarlierTry, type EarlierTry, type EarlierTryQuestions, type FoundTry } from "../../../kit/earlierTry";
import { i18n } from "../../../shell/i18n";
import type { DocumentNote } from "../state/types";

export function findSentNote(notes: readonly DocumentNote[], text: string, earlier: EarlierTry): FoundTry<DocumentNote> | null {
  const sent = text.trim();
  return findEarlierTry(notes, (note) => note.text.trim() === sent, (note) => ({ id: note.id, by: note.author, at: note.date }), earlier);
}

/** A note the server did not say it kept: why, and whether it may have been stored all the same. */
export interface UnkeptNote {
  text: string;
  error: unknown;
  mayBeStored: boolean;
}

/** The user closed the question about an earlier try: the note stays typed and nothing was sent. */
export class NoteNotSent extends Error {
  constructor() {
    super(i18n.t("common:dmsLibrary.notes.notSent"));
    this.name = "NoteNotSent";
  }
}

// The same text is sent again, so only a note whose time the server does not say is asked about.
export const sentNoteQuestions: EarlierTryQuestions<DocumentNote> = {
  sendAsWell: null,
  isItTheTry: (note) =>
    askChoice({
      title: i18n.t("common:dmsLibrary.notes.isItTitle"),
      message: i18n.t("common:dmsLibrary.notes.isItMessage", { text: withoutBidiControls(note.text.trim()) }),
      confirmLabel: i18n.t("common:dmsLibrary.notes.isItYes"),
      cancelLabel: i18n.t("common:dmsLibrary.notes.isItNo"),
    }),
};
