// Archive and delete from a card or row: asked for first, then run as a library write; done is
// reported with a toast.
import { useCallback } from "react";
import { useSetAtom } from "../../../shell/state/jotai";
import { toast } from "../../../shell/toast";
import { archiveDocumentAtom, deleteDocumentAtom } from "../state/actions";
import { loadDocsAtom } from "../state/documentList";
import { libraryWrite } from "../state/libraryWrite";
import { askConfirm } from "../../../kit/confirm";
import type { DmsDocument } from "../state/types";

export function useDocActions() {
  const archive = useSetAtom(archiveDocumentAtom);
  const remove = useSetAtom(deleteDocumentAtom);
  const loadDocs = useSetAtom(loadDocsAtom);
  // After a failure the list shows what the server holds.
  const reread = useCallback(() => loadDocs({ keepShown: true }), [loadDocs]);
  const archiveDoc = useCallback(
    async (doc: DmsDocument) => {
      if (!(await askConfirm({ title: "Archive document?", message: `Archive "${doc.title}"?`, confirmLabel: "Archive" }))) return;
      if ((await libraryWrite(() => archive(doc.id), { reread })).ok) toast.success("Document archived");
    },
    [archive, reread],
  );
  const deleteDoc = useCallback(
    async (doc: DmsDocument) => {
      const message = `Delete "${doc.title}"? This cannot be undone.`;
      if (!(await askConfirm({ title: "Delete document?", message, confirmLabel: "Delete", danger: true }))) return;
      if ((await libraryWrite(() => remove(doc.id), { label: "write.deleting", reread })).ok) toast.success("Document deleted");
    },
    [remove, reread],
  );
  return { archiveDoc, deleteDoc };
}
