// Whether a document holds the note a post sent when that post's answer was lost: the same text,
// stored since the first try. A second send then finds it instead of storing the note twice.
import { storedSince } from "../../../kit/storedSince";
import type { DocumentNote } from "../state/types";

export function findSentNote(notes: readonly DocumentNote[], text: string, sinceMs: number): DocumentNote | null {
  const sent = text.trim();
  return notes.find((note) => note.text.trim() === sent && storedSince(note.date, sinceMs)) ?? null;
}
