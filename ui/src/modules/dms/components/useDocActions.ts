// Archive and delete from a card or row: asked for first, then reported with a toast.
import { useCallback } from "react";
import { useSetAtom } from "../../../shell/state/jotai";
import { toast } from "../../../shell/toast";
import { archiveDocumentAtom, deleteDocumentAtom } from "../state/actions";
import { askConfirm } from "../../../kit/confirm";
import type { DmsDocument } from "../state/types";

export function useDocActions() {
  const archive = useSetAtom(archiveDocumentAtom);
  const remove = useSetAtom(deleteDocumentAtom);
  const archiveDoc = useCallback(
    async (doc: DmsDocument) => {
      if (!(await askConfirm({ title: "Archive document?", message: `Archive "${doc.title}"?`, confirmLabel: "Archive" }))) return;
      try {
        await archive(doc.id);
        toast.success("Document archived");
      } catch (error) {
        toast.error(error);
      }
    },
    [archive],
  );
  const deleteDoc = useCallback(
    async (doc: DmsDocument) => {
      const message = `Delete "${doc.title}"? This cannot be undone.`;
      if (!(await askConfirm({ title: "Delete document?", message, confirmLabel: "Delete", danger: true }))) return;
      try {
        await remove(doc.id);
        toast.success("Document deleted");
      } catch (error) {
        toast.error(error);
      }
    },
    [remove],
  );
  return { archiveDoc, deleteDoc };
}
