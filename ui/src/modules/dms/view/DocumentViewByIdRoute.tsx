// Opens the view on the document named by the address. The list is read at most once per id;
// an id it lacks is read on its own; one the server answered deleted says so; the view never shows a document other than the one named,
// and a document read for an address left since is not taken for the one named now.
import { useEffect, useRef, useState } from "react";
import { Navigate, useParams } from "react-router-dom";
import { useAtom, useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { isStopped, readOfPage } from "../../../kit/pageReads";
import { dmsApi } from "../api/dmsApi";
import { loadDocsAtom } from "../state/documentList";
import { isNotFound } from "../state/libraryWrite";
import { documentsAtom, goneDocumentsAtom, selectedDocumentAtom } from "../state/dmsAtoms";
import { DocumentViewPage, NoDocument } from "./DocumentViewPage";

export function DocumentViewByIdRoute() {
  const { id } = useParams();
  const documents = useAtomValue(documentsAtom);
  const [selected, select] = useAtom(selectedDocumentAtom);
  const [gone, setGone] = useAtom(goneDocumentsAtom);
  const loadDocs = useSetAtom(loadDocsAtom);
  const listRead = useRef<string | null>(null);
  const readAlone = useRef<string | null>(null);
  const [missing, setMissing] = useState<string | null>(null);
  const [listDone, setListDone] = useState<string | null>(null);
  const named = useRef(id);

  useEffect(() => {
    named.current = id;
  }, [id]);

  useEffect(() => {
    if (!id) return;
    const inList = documents.find((doc) => doc.id === id);
    if (inList) {
      // Listed again (restored from the trash): no longer gone.
      if (gone.has(id)) setGone((ids) => new Set([...ids].filter((other) => other !== id)));
      if (selected?.id !== id) select(inList);
      return;
    }
    if (gone.has(id)) return;
    if (selected?.id === id) return;
    if (documents.length === 0 && listRead.current !== id) {
      listRead.current = id;
      void loadDocs().finally(() => setListDone(id));
      return;
    }
    if ((listRead.current === id && listDone !== id) || readAlone.current === id) return;
    readAlone.current = id;
    readOfPage((signal) => dmsApi.getDocument(id, signal)).then(
      (doc) => named.current === id && select(doc),
      (error: unknown) => isStopped(error) || (isNotFound(error) ? setGone((ids) => new Set(ids).add(id)) : setMissing(id)),
    );
  }, [id, gone, setGone, documents, listDone, selected, select, loadDocs]);

  if (!id) return <Navigate to="/dms" replace />;
  if (selected?.id === id) return <DocumentViewPage />;
  if (gone.has(id)) return <NoDocument gone />;
  if (missing === id) return <NoDocument />;
  return null;
}
