import { Zap } from "lucide-react";
import { useTranslation } from "react-i18next";
import type { EditedEntry } from "./entryRules";
import type { ExtractionResult } from "./types";
import type { Tier, TierType } from "../stores";
import { ExtractionEditor } from "./ExtractionEditor";
import type { AnalysisPhase } from "./useImageAnalysis";
import { COLOURS } from "../../../kit/tokens";

interface Props {
  phase: AnalysisPhase;
  failed: boolean;
  result: ExtractionResult | null;
  edited: EditedEntry | null;
  run: number;
  tiers: Tier[];
  tierTypes: TierType[];
  onStart: () => void;
  onEdit: (change: Partial<EditedEntry>) => void;
}

export function AnalysisPanel({ phase, failed, result, edited, run, tiers, tierTypes, onStart, onEdit }: Props) {
  const { t } = useTranslation("ais");
  if (phase === "running") {
    return (
      <div className="ie-analysis ie-running">
        <div className="ie-dots" aria-hidden>
          <span />
          <span />
          <span />
        </div>
        <p>Analyse en cours…</p>
      </div>
    );
  }
  if (phase === "done" && result && edited) {
    return (
      <ExtractionEditor key={run} result={result} edited={edited} tiers={tiers} tierTypes={tierTypes} onEdit={onEdit} onRerun={onStart} />
    );
  }
  return (
    <div className="ie-analysis ie-idle">
      <div className="ie-idle-tile">
        <Zap size={22} color={COLOURS.yellow400} />
      </div>
      <h3>Analyse IA</h3>
      <p>Extraction automatique de vos documents</p>
      <p>PDF, images et factures</p>
      <button type="button" className="ie-run" onClick={onStart}>
        <Zap size={14} /> Lancer l'analyse IA
      </button>
      <small>Extraction automatique · Vérification requise</small>
      {failed && <p className="ie-error">{t("imageEntry.aiFailed")}</p>}
    </div>
  );
}
