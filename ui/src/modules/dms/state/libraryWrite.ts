// Every write of the library ends told: while it runs the library's status line says so, and a
// write that did not end stored is told in the UI's language (the server's refusal with its own
// text, no answer saying whether it may have been stored, an answer that cannot be read). The
// caller keeps what was typed unless the result is ok.
import { ApiError, runWrite, writeEndText, type WriteResult } from "../../../shell/api";
import { i18n } from "../../../shell/i18n";
import { appStore, atom, useAtomValue } from "../../../shell/state/jotai";
import { toast } from "../../../shell/toast";

export type RunningLabel = "write.running" | "write.deleting";

/** How many library writes run now, and the label of the latest. */
export const libraryWritesAtom = atom<{ running: number; label: RunningLabel }>({ running: 0, label: "write.running" });

/** A document the server no longer has: the action removed its card and says so. */
export class DocumentGone extends Error {
  constructor() {
    super(i18n.t("common:dmsLibrary.gone"));
    this.name = "DocumentGone";
  }
}

export const isNotFound = (error: unknown): boolean => error instanceof ApiError && error.status === 404;

export interface WriteTelling {
  /** What the status line says while the write runs ("Saving…" unless told). */
  label?: RunningLabel;
  /** What did not happen, as the failure's title; its end is then the toast's body. */
  title?: string;
  /** Reads the list again after a failure, so it shows what the server holds (a lost answer's change included). */
  reread?: () => Promise<unknown>;
  /** An earlier try of the same change may have been stored: this one's failure does not say nothing was saved. */
  earlierMayBeStored?: boolean;
}

export async function libraryWrite<T>(send: () => Promise<T>, { label = "write.running", title, reread, earlierMayBeStored = false }: WriteTelling = {}): Promise<WriteResult<T>> {
  appStore.set(libraryWritesAtom, (writes) => ({ running: writes.running + 1, label }));
  try {
    const result = await runWrite(send, earlierMayBeStored);
    if (!result.ok) {
      const told = writeEndText(i18n.t, result.end);
      if (title) toast.error(title, told);
      else toast.error(told);
      await reread?.().catch((error: unknown) => console.error("reread after a failed write:", error));
    }
    return result;
  } finally {
    appStore.set(libraryWritesAtom, (writes) => ({ ...writes, running: writes.running - 1 }));
  }
}

/** Whether a library write runs: the buttons that send one are disabled meanwhile. */
export function useLibraryWriting(): boolean {
  return useAtomValue(libraryWritesAtom).running > 0;
}
