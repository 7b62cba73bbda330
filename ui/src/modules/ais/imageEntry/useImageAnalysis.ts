// The main screen's analysis state: the document's description, the proposed entry and the user's
// corrections. Each run replaces the result and every correction. The proposed entry and its
// corrections are the screen's work, which a draft can hold and give back.
import { useCallback, useEffect, useState } from "react";
import type { DocumentRef } from "./documentRef";
import { editedFromResult, type EditedEntry } from "./entryRules";
import type { DocumentAnalysis, ExtractionResult, ImageDocumentMetadata } from "./types";

export type AnalysisPhase = "idle" | "running" | "done";

/** The proposed entry with the user's corrections; null before an analysis has answered. */
export type AnalysisWork = { result: ExtractionResult; edited: EditedEntry } | null;

/** What a draft keeps of the main screen: the analysis' work and the document attached to the entry. */
export interface ScreenWork {
  work: AnalysisWork;
  attached: DocumentRef | null;
}

export function useImageAnalysis(analysis: DocumentAnalysis, docId: string, title: string, restored: AnalysisWork = null) {
  const [metadata, setMetadata] = useState<{ docId: string; value: ImageDocumentMetadata | null } | null>(null);
  const [phase, setPhase] = useState<AnalysisPhase>(restored ? "done" : "idle");
  const [failed, setFailed] = useState(false);
  const [result, setResult] = useState<ExtractionResult | null>(restored?.result ?? null);
  const [edited, setEdited] = useState<EditedEntry | null>(restored?.edited ?? null);
  const [run, setRun] = useState(0);

  useEffect(() => {
    let current = true;
    analysis.fetchDocumentMetadata(docId, title).then(
      (value) => current && setMetadata({ docId, value }),
      () => current && setMetadata({ docId, value: null }),
    );
    return () => {
      current = false;
    };
  }, [analysis, docId, title]);

  const start = useCallback(() => {
    setPhase("running");
    setFailed(false);
    analysis.runDocumentAnalysis(docId).then(
      (answer) => {
        setResult(answer);
        setEdited(editedFromResult(answer));
        setRun((n) => n + 1);
        setPhase("done");
      },
      () => {
        setFailed(true);
        setPhase("idle");
      },
    );
  }, [analysis, docId]);

  const edit = useCallback((change: Partial<EditedEntry>) => setEdited((e) => (e ? { ...e, ...change } : e)), []);

  const loaded = metadata?.docId === docId;
  return {
    metadata: loaded ? metadata.value : null,
    metadataLoading: !loaded,
    phase,
    failed,
    result,
    edited,
    run,
    start,
    edit,
  };
}
