// One document beside its analysis: the viewer, metadata and text tabs on the left, the analysis
// on the right, and the entry as it will be saved below.
import { useEffect, useState } from "react";
import { Eye, FileText, ScanText, Zap } from "lucide-react";
import { formatDate } from "../../../kit/dates";
import { DocViewer } from "../../dms";
import type { DmsDocument } from "../../dms";
import { InPageTabs } from "../../../shell/tabs";
import { useAtomValue } from "../../../shell/state/jotai";
import { DETECTED_TYPE_LABELS, type DocumentAnalysis } from "./types";
import { tierTypesAtom, tiersAtom } from "../stores";
import type { EntryPayload } from "../entries/types";
import { AnalysisPanel } from "./AnalysisPanel";
import { ImageEntryPreview } from "./ImageEntryPreview";
import type { DocumentRef } from "./documentRef";
import { useImageAnalysis, type ScreenWork } from "./useImageAnalysis";
import "./imageEntry.css";
import "../../../kit/motion.css";

interface Props {
  doc: DmsDocument;
  analysis: DocumentAnalysis;
  onSave: (payload: EntryPayload) => Promise<unknown>;
  onCancel: () => void;
  /** The work a draft gave back, to start from. */
  restored?: ScreenWork;
  /** Told of the work each time it changes. */
  onWork?: (work: ScreenWork) => void;
}

type Tab = "preview" | "meta" | "ocr";
const TABS = [
  { id: "preview", label: "Aperçu", icon: Eye },
  { id: "meta", label: "Métadonnées", icon: FileText },
  { id: "ocr", label: "OCR", icon: ScanText },
];

function Row({ label, value }: { label: string; value: string | number }) {
  return (
    <div>
      <small>{label}</small>
      <span>{value}</span>
    </div>
  );
}

export function MainScreen({ doc, analysis, onSave, onCancel, restored, onWork }: Props) {
  const [tab, setTab] = useState<Tab>("preview");
  const tiers = useAtomValue(tiersAtom);
  const tierTypes = useAtomValue(tierTypesAtom);
  const state = useImageAnalysis(analysis, doc.id, doc.title, restored?.work);
  const [attached, setAttached] = useState<DocumentRef | null>(restored?.attached ?? null);
  const meta = state.metadata;
  const { result, edited } = state;
  useEffect(() => onWork?.({ work: result && edited ? { result, edited } : null, attached }), [result, edited, attached, onWork]);

  return (
    <div className="ie-screen">
      <div className="ie-halves">
        <div className="ie-pane">
          <InPageTabs tabs={TABS} active={tab} onChange={(id: string) => setTab(id as Tab)} />
          {tab === "preview" && (
            <div className="ie-viewer-ground">
              <DocViewer
                docId={doc.id}
                thumb_b64={doc.thumb_b64}
                previewFull={doc.previewFull}
                urls={doc.urls}
                mime={doc.mimeType}
                filename={doc.title}
                height="100%"
              />
            </div>
          )}
          {tab === "meta" &&
            (state.metadataLoading ? (
              <div className="ie-spinner" role="status" />
            ) : meta ? (
              <div className="ie-meta">
                <Row label="Fichier" value={meta.file_name} />
                <Row label="Type" value={DETECTED_TYPE_LABELS[meta.detected_type]} />
                <Row label="Pages" value={meta.page_count} />
                {meta.invoice_number && <Row label="N° facture" value={meta.invoice_number} />}
                {meta.invoice_date && <Row label="Date" value={formatDate(meta.invoice_date)} />}
                {meta.due_date && <Row label="Échéance" value={formatDate(meta.due_date)} />}
                {meta.correspondent && (
                  <>
                    <h4>Correspondant</h4>
                    <Row label="Nom" value={meta.correspondent.name} />
                    <Row label="Compte" value={meta.correspondent.account_num ?? ""} />
                    {meta.correspondent.nif && <Row label="NIF" value={meta.correspondent.nif} />}
                    {meta.correspondent.phone && <Row label="Tél" value={meta.correspondent.phone} />}
                    {meta.correspondent.wilaya && <Row label="Wilaya" value={meta.correspondent.wilaya} />}
                  </>
                )}
              </div>
            ) : (
              <p className="ie-meta">Non disponible</p>
            ))}
          {tab === "ocr" && (
            <div>
              <h4 className="ie-meta">Texte extrait</h4>
              <div className="ie-ocr-box">
                {state.metadataLoading ? "Chargement…" : "OCR non disponible — données extraites côté serveur."}
              </div>
            </div>
          )}
        </div>
        <div className="ie-pane">
          <AnalysisPanel
            phase={state.phase}
            failed={state.failed}
            result={state.result}
            edited={state.edited}
            run={state.run}
            tiers={tiers}
            tierTypes={tierTypes}
            onStart={state.start}
            onEdit={state.edit}
          />
        </div>
      </div>
      {state.result && state.edited ? (
        <ImageEntryPreview
          result={state.result}
          edited={state.edited}
          tiers={tiers}
          attached={attached}
          onAttach={setAttached}
          onSave={onSave}
          onCancel={onCancel}
        />
      ) : (
        <div className="ie-placeholder">
          <Zap size={14} /> Lancez l'IA pour pré-remplir l'écriture
        </div>
      )}
    </div>
  );
}
