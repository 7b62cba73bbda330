// Whether a document holds the note a post sent when that post's answer was lost: the same text by
// the same member, stored since the first try. A second send then finds it instead of storing the
// note twice.
import { storedSince } from "../../../kit/storedSince";
import type { DocumentNote } from "../state/types";

export interface SentNote {
  text: string;
  /** The member who sent it; null when the page does not know. */
  author: string | null;
  /** When the first try began. */
  sinceMs: number;
}

export function findSentNote(notes: readonly DocumentNote[], sent: SentNote): DocumentNote | null {
  const text = sent.text.trim();
  const byAuthor = (note: DocumentNote) => sent.author === null || note.author === "" || note.author === sent.author;
  return notes.find((note) => note.text.trim() === text && byAuthor(note) && storedSince(note.date, sent.sinceMs)) ?? null;
}
