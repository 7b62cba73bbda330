// Edits of the shown document: shown at once over the copy the view was shown, then sent as only
// what this view changed, on a fresh read of the document (asking first when someone else changed
// it since). One write runs at a time; edits made meanwhile go with the next. A write that did
// not end stored leaves the changes on screen, marked not saved, and Save sends them again.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { mayBeStored, type WriteResult } from "../../../shell/api";
import { i18n } from "../../../shell/i18n";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { askConfirm } from "../../../kit/confirm";
import { foldChanges, hasChanges, withChanges, withoutAspects, type DocumentAspect, type DocumentChanges } from "../lib/documentChanges";
import { rereadDocumentAtom, updateDocumentAtom, type DocumentUpdateOutcome } from "../state/actions";
import { customFieldsAtom } from "../state/dmsAtoms";
import { libraryWrite } from "../state/libraryWrite";
import type { CustomField, DmsDocument } from "../state/types";


function aspectName(aspect: DocumentAspect, defs: readonly CustomField[]): string {
  if (typeof aspect === "string") return i18n.t(`common:dmsLibrary.edits.aspects.${aspect}`);
  return defs.find((field) => field.key === aspect.field)?.name ?? aspect.field;
}

function confirmOver(defs: readonly CustomField[]) {
  return (changed: DocumentAspect[]) =>
    askConfirm({
      title: i18n.t("common:dmsLibrary.edits.changedTitle"),
      message: i18n.t("common:dmsLibrary.edits.changedMessage", { parts: changed.map((aspect) => aspectName(aspect, defs)).join(", ") }),
      confirmLabel: i18n.t("common:dmsLibrary.edits.writeOver"),
      cancelLabel: i18n.t("common:dmsLibrary.edits.cancel"),
    });
}

export function useDocumentEdits(doc: DmsDocument | null) {
  const defs = useAtomValue(customFieldsAtom);
  const update = useSetAtom(updateDocumentAtom);
  // A document shown from the list form carries no grants, notes or custom fields.
  const complete = useSetAtom(rereadDocumentAtom);
  const [edits, setEdits] = useState<readonly DocumentChanges[]>([]);
  // Set by a write that did not end stored, until the changes are stored: their marks show meanwhile.
  const [failed, setFailed] = useState(false);
  const latestDoc = useRef(doc);
  const latestEdits = useRef(edits);
  const latestDefs = useRef(defs);
  const sending = useRef(false);
  // The changes of tries whose answer was lost, until a save ends stored: they may be on the
  // server (even late), as this view's own changes, not someone else's.
  const unsure = useRef<DocumentChanges[]>([]);
  const completed = useRef<string | null>(null);

  useEffect(() => {
    latestDoc.current = doc;
    latestDefs.current = defs;
  }, [doc, defs]);

  // Read afresh once when opened: the copy held may be one another user changed, or deleted.
  useEffect(() => {
    if (!doc || completed.current === doc.id) return;
    completed.current = doc.id;
    complete(doc.id).catch((error: unknown) => console.error("getDocument:", error));
  }, [doc, complete]);

  const pending = useMemo(() => foldChanges(edits), [edits]);
  const shown = useMemo(() => (doc ? withChanges(doc, pending, defs) : null), [doc, pending, defs]);

  /** The document as shown now, this view's edits made so far included. */
  const latest = useCallback(() => (latestDoc.current ? withChanges(latestDoc.current, foldChanges(latestEdits.current), latestDefs.current) : null), []);

  const keepEdits = (next: readonly DocumentChanges[]) => {
    latestEdits.current = next;
    setEdits(next);
  };

  const save = useCallback(async () => {
    let base: DmsDocument | null = latestDoc.current;
    if (sending.current || !base) return;
    sending.current = true;
    try {
      while (latestEdits.current.length > 0) {
        const sent = latestEdits.current.length;
        const shownCopy: DmsDocument = base;
        const changes = foldChanges(latestEdits.current);
        const earlier = unsure.current;
        const result: WriteResult<DocumentUpdateOutcome> = await libraryWrite(() => update({ id: shownCopy.id, shown: shownCopy, changes, earlier, confirmOver: confirmOver(latestDefs.current) }), {
          earlierMayBeStored: earlier.length > 0,
        });
        if (!result.ok && mayBeStored(result.end)) unsure.current = [...earlier, changes];
        if (!result.ok) return setFailed(true);
        if (result.value.kind === "declined") {
          // Declined: the parts asked about show what is stored and are never sent; this view's
          // other edits stay, not saved, until the next save.
          const asked = latestEdits.current.slice(0, sent);
          const left = [...withoutAspects(asked, result.value.aspects), ...latestEdits.current.slice(sent)];
          keepEdits(left);
          return setFailed(left.length > 0);
        }
        unsure.current = [];
        base = result.value.doc;
        keepEdits(latestEdits.current.slice(sent));
      }
      setFailed(false);
    } finally {
      sending.current = false;
    }
  }, [update]);

  /** Shows the change at once and sends it with whatever else is not stored. */
  const edit = useCallback(
    (change: DocumentChanges) => {
      if (!hasChanges(change) || !latestDoc.current) return;
      keepEdits([...latestEdits.current, change]);
      void save();
    },
    [save],
  );

  return { shown, latest, edit, save, unsaved: failed && hasChanges(pending) ? pending : null };
}

export type DocumentEdits = ReturnType<typeof useDocumentEdits>;
