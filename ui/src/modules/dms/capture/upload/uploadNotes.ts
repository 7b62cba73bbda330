// What the upload page tells of the notes it posts to the document it has just stored.
import type { TFunction } from "i18next";
import { ApiError } from "../../../../shell/api";
import type { Unsent } from "../../lib/inTurn";

export interface NotesNotice {
  title: string;
  /** The notes not kept, one a line, so the user can add them again. */
  body: string;
}

/** Why a note was not kept: the server's own message, else that the server was not reached. */
function reasonOf(t: TFunction, error: unknown): string {
  return error instanceof ApiError && error.message ? error.message : t("dmsLibrary.notes.notReached");
}

/** Nothing when every note was kept; else which notes were not, and the first reason. */
export function unkeptNotesNotice(t: TFunction, unkept: readonly Unsent<string>[]): NotesNotice | null {
  const [first] = unkept;
  if (!first) return null;
  return {
    title: t("dmsLibrary.notes.notKept", { reason: reasonOf(t, first.error) }),
    body: unkept.map(({ item }) => `“${item}”`).join("\n"),
  };
}
