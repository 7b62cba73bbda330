// The main screen's analysis state: the document's description, the proposed entry and the user's
// corrections. Each run replaces the result and every correction.
import { useCallback, useEffect, useState } from "react";
import { editedFromResult, type EditedEntry } from "./entryRules";
import type { DocumentAnalysis, ExtractionResult, ImageDocumentMetadata } from "./types";

export type AnalysisPhase = "idle" | "running" | "done";

export function useImageAnalysis(analysis: DocumentAnalysis, docId: string, title: string) {
  const [metadata, setMetadata] = useState<{ docId: string; value: ImageDocumentMetadata | null } | null>(null);
  const [phase, setPhase] = useState<AnalysisPhase>("idle");
  const [failed, setFailed] = useState(false);
  const [result, setResult] = useState<ExtractionResult | null>(null);
  const [edited, setEdited] = useState<EditedEntry | null>(null);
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
