// Chooses one library document for a journal form. It stays mounted with its form, so the search
// and filters survive closing and opening again; while closed it shows nothing.
import { useEffect, useMemo, useState } from "react";
import { FileText, X } from "lucide-react";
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
import { Overlay } from "../../../kit/Overlay";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { DocumentTile } from "./DocumentTile";
import { DocumentFilterBar, noFilters, type DocumentFilters } from "./DocumentFilterBar";
import { docCount, fileTypes } from "./pickerRules";


export interface DmsPickerModalProps {
  open: boolean;
  onClose: () => void;
  onSelect: (document: DmsDocument) => void;
}

const TEXTS = {
  search: "Search documents…",
  allClients: "All clients",
  tags: "Tags",
  noTags: "No tags",
  types: "Types",
  noTypes: "No types yet",
};

const logged = (label: string) => (error: unknown) => console.error(label, error);

export function DmsPickerModal({ open, onClose, onSelect }: DmsPickerModalProps) {
  const documents = useAtomValue(documentsAtom);
  const loading = useAtomValue(documentsLoadingAtom);
  const { clients, note: clientsNote } = useCorrespondents();
  const tagNames = useAtomValue(tagNamesAtom);
  const ensureDocs = useSetAtom(ensureDocsAtom);
  const ensureClients = useSetAtom(ensureClientsAtom);
  const ensureTags = useSetAtom(ensureTagNamesAtom);
  const [filters, setFilters] = useState<DocumentFilters>(noFilters);

  useEffect(() => {
    if (!open) return;
    void ensureDocs();
    ensureClients().catch(logged("loadClients:"));
    ensureTags().catch(logged("loadTagNames:"));
  }, [open, ensureDocs, ensureClients, ensureTags]);

  const shown = useMemo(() => filterDocuments(documents, filters.search, filters.clientId, filters.tags, filters.types, clients), [documents, filters, clients]);
  const kinds = useMemo(() => fileTypes(documents), [documents]);
  if (!open) return null;

  return (
    // At the window's level: the page's fade-in transform would otherwise hold the backdrop inside the form.
    <Overlay className="dms-picker-backdrop" backdrop="rgba(0, 0, 0, 0.5)" onDismiss={onClose}>
      <div className="dms-picker" role="dialog" aria-label="Select a DMS Document">
        <header className="dms-picker-head">
          <span>Select a DMS Document</span>
          <button type="button" aria-label="Close" onClick={onClose}>
            <X size={14} />
          </button>
        </header>
        <div className="dms-filter-toolbar">
          <DocumentFilterBar
            filters={filters}
            onChange={(change) => setFilters((f) => ({ ...f, ...change }))}
            clients={clients}
            clientsNote={clientsNote}
            tagNames={tagNames}
            kinds={kinds}
            texts={TEXTS}
          />
          <span className="dms-picker-count" data-testid="dms-picker-count">
            {loading ? "Loading…" : docCount(shown.length)}
          </span>
        </div>
        <div className="dms-picker-grid">
          {loading && documents.length === 0 ? (
            Array.from({ length: 8 }, (_, i) => <div key={i} className="dms-picker-tile dms-picker-skeleton" />)
          ) : shown.length === 0 ? (
            <div className="dms-picker-empty">
              <FileText size={28} />
              <p>No documents found</p>
              <small>Try adjusting your filters</small>
            </div>
          ) : (
            shown.map((doc) => (
              <DocumentTile key={doc.id} doc={doc} className="dms-picker-tile" height={180} onSelect={onSelect} />
            ))
          )}
        </div>
      </div>
    </Overlay>
  );
}
