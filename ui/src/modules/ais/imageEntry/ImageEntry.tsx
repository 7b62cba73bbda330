// The image mode of the journal page: a browser over the library's documents (or a local file),
// then the main screen for the chosen one. The chosen document, the work on it and the document
// attached to the entry are kept as a draft across an expired session.
import { useCallback, useEffect, useMemo, useRef, useState, type DragEvent } from "react";
import { Upload } from "lucide-react";
import { useTranslation } from "react-i18next";
import {
  documentsAtom,
  documentsLoadingAtom,
  ensureClientsAtom,
  ensureDocsAtom,
  filterDocuments,
  ensureTagNamesAtom,
  tagNamesAtom,
  useCorrespondents,
  type DmsDocument,
} from "../../dms";
import { useKeptDraft } from "../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { DocumentFilterBar, noFilters, type DocumentFilters } from "../docPicker/DocumentFilterBar";
import { DocumentTile } from "../docPicker/DocumentTile";
import { fileTypes } from "../docPicker/pickerRules";
import { builtInAnalysis } from "./builtInAnalysis";
import { documentRef, refDocument, type DocumentRef } from "./documentRef";
import { localDocument } from "./localDocument";
import type { DocumentAnalysis } from "./types";
import type { EntryPayload } from "../entries/types";
import { MainScreen } from "./MainScreen";
import type { ScreenWork } from "./useImageAnalysis";
import "./imageEntry.css";
import "../../../kit/motion.css";

interface Props {
  onSave: (payload: EntryPayload) => Promise<unknown>;
  onCancel: () => void;
  analysis?: DocumentAnalysis;
}

const logged = (label: string) => (error: unknown) => console.error(label, error);

interface ImageEntryDraft extends ScreenWork {
  doc: DocumentRef;
}

export function ImageEntry({ onSave, onCancel, analysis = builtInAnalysis }: Props) {
  const { t } = useTranslation("ais");
  const documents = useAtomValue(documentsAtom);
  const loading = useAtomValue(documentsLoadingAtom);
  const { clients, note: clientsNote } = useCorrespondents();
  const tagNames = useAtomValue(tagNamesAtom);
  const ensureDocs = useSetAtom(ensureDocsAtom);
  const ensureClients = useSetAtom(ensureClientsAtom);
  const ensureTags = useSetAtom(ensureTagNamesAtom);
  const [filters, setFilters] = useState<DocumentFilters>(noFilters);
  const { restored, keep } = useKeptDraft<ImageEntryDraft>("journal.imageEntry");
  const [chosen, setChosen] = useState<DmsDocument | null>(() => (restored ? refDocument(restored.doc, documents) : null));
  const [dragging, setDragging] = useState(false);
  const fileInput = useRef<HTMLInputElement>(null);

  useEffect(() => {
    void ensureDocs();
    ensureClients().catch(logged("loadClients:"));
    ensureTags().catch(logged("loadTagNames:"));
  }, [ensureDocs, ensureClients, ensureTags]);

  const shown = useMemo(
    () => filterDocuments(documents, filters.search, filters.clientId, filters.tags, filters.types, clients),
    [documents, filters, clients],
  );
  const kinds = useMemo(() => fileTypes(documents), [documents]);
  const keepWork = useCallback(
    (work: ScreenWork) => {
      if (chosen) keep({ doc: documentRef(chosen), ...work });
    },
    [chosen, keep],
  );

  if (chosen) {
    return (
      <MainScreen
        doc={chosen}
        analysis={analysis}
        onSave={onSave}
        onCancel={onCancel}
        restored={restored}
        onWork={keepWork}
      />
    );
  }

  const openFile = (files: FileList | null) => {
    const file = files?.[0];
    if (file) setChosen(localDocument(file, new Date(), crypto.randomUUID()));
  };
  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    setDragging(false);
    openFile(event.dataTransfer.files);
  };
  const filtered = filters.search !== "" || filters.clientId !== "all" || filters.tags.length > 0 || filters.types.length > 0;

  return (
    <div className="ie-browser">
      <div className="dms-filter-toolbar">
        <DocumentFilterBar
          filters={filters}
          onChange={(change) => setFilters((f) => ({ ...f, ...change }))}
          clients={clients}
          clientsNote={clientsNote}
          tagNames={tagNames}
          kinds={kinds}
          texts={{
            search: t("imageEntry.search"),
            allClients: t("imageEntry.allClients"),
            tags: t("imageEntry.tags"),
            noTags: t("imageEntry.noTags"),
            types: t("imageEntry.types"),
            noTypes: t("imageEntry.noTypes"),
          }}
          browser
        />
        <span className="ie-count" data-testid="image-entry-count">
          {loading ? t("imageEntry.loading") : `${shown.length} ${shown.length === 1 ? t("imageEntry.doc") : t("imageEntry.docs")}`}
        </span>
        <button type="button" className="ie-upload" onClick={() => fileInput.current?.click()}>
          <Upload size={13} /> {t("imageEntry.upload")}
        </button>
        <input ref={fileInput} type="file" hidden data-testid="image-entry-file" onChange={(e) => openFile(e.target.files)} />
      </div>
      <div
        className={`ie-browser-grid${dragging ? " ie-dragging" : ""}`}
        data-testid="image-entry-grid"
        onDragOver={(event) => {
          event.preventDefault();
          setDragging(true);
        }}
        onDragLeave={() => setDragging(false)}
        onDrop={onDrop}
      >
        {dragging && <div className="ie-drop">{t("imageEntry.drop")}</div>}
        {loading && documents.length === 0 ? (
          Array.from({ length: 8 }, (_, i) => <div key={i} className="ie-tile-doc dms-picker-skeleton" />)
        ) : shown.length === 0 ? (
          <div className="dms-picker-empty">
            <p>{t("imageEntry.empty")}</p>
            <small>{t("imageEntry.emptyDesc")}</small>
            {filtered && (
              <button type="button" className="ie-upload" onClick={() => setFilters(noFilters())}>
                {t("imageEntry.clearFilters")}
              </button>
            )}
          </div>
        ) : (
          shown.map((doc) => (
            <DocumentTile key={doc.id} doc={doc} className="ie-tile-doc" height={220} onSelect={setChosen} />
          ))
        )}
      </div>
    </div>
  );
}
