// Edits of the shown document: shown at once, sent as a patch of exactly the changed fields, then
// replaced by the server's re-read; a refused edit shows its message and the document as before.
import { useCallback, useEffect, useRef } from "react";
import { useSetAtom } from "../../../shell/state/jotai";
import { rereadDocumentAtom, updateDocumentAtom } from "../state/actions";
import { selectedDocumentAtom } from "../state/dmsAtoms";
import { libraryWrite } from "../state/libraryWrite";
import type { DmsDocument, DocumentPatch } from "../state/types";

export function useDocumentEdits(doc: DmsDocument | null) {
  const setSelected = useSetAtom(selectedDocumentAtom);
  const update = useSetAtom(updateDocumentAtom);
  // A document shown from the list form carries no grants, notes or custom fields: read it in full once.
  const complete = useSetAtom(rereadDocumentAtom);
  const latest = useRef(doc);
  const completed = useRef<string | null>(null);

  useEffect(() => {
    latest.current = doc;
  }, [doc]);

  useEffect(() => {
    if (!doc || doc.permissions || completed.current === doc.id) return;
    completed.current = doc.id;
    complete(doc.id).catch((error: unknown) => console.error("getDocument:", error));
  }, [doc, complete]);

  /** Shows `change` at once; sends `patch` when given. */
  const edit = useCallback(
    (change: Partial<DmsDocument>, patch?: DocumentPatch) => {
      const before = latest.current;
      if (!before) return;
      const shown = { ...before, ...change };
      latest.current = shown;
      setSelected(shown);
      if (!patch) return;
      void libraryWrite(() => update({ id: before.id, patch })).then((result) => {
        if (result.ok) return;
        setSelected((current) => (current?.id === before.id ? { ...before } : current));
        if (latest.current?.id === before.id) latest.current = before;
      });
    },
    [setSelected, update],
  );

  return { edit, latest };
}
