// The result editor: date, supplier, label and one amount field per proposed line.
import { Zap } from "lucide-react";
import { useTranslation } from "react-i18next";
import { CalendarPicker } from "../../../kit/CalendarPicker";
import { chosenCorrespondent, correspondentChoices } from "./correspondentRules";
import { editAmount, type EditedEntry } from "./entryRules";
import { refusalText } from "../entries/refusalText";
import { EXTRACTION_FORMULAS, type ExtractionResult } from "./types";
import type { Tier, TierType } from "../stores";
import { CorrespondentPicker } from "./CorrespondentPicker";

interface Props {
  result: ExtractionResult;
  edited: EditedEntry;
  tiers: Tier[];
  tierTypes: TierType[];
  onEdit: (change: Partial<EditedEntry>) => void;
  onRerun: () => void;
}

export function ExtractionEditor({ result, edited, tiers, tierTypes, onEdit, onRerun }: Props) {
  const { t } = useTranslation("ais");
  const choices = correspondentChoices(tiers, result);
  const chosen = chosenCorrespondent(choices, edited.tierId, result);

  const onAmount = (index: number, text: string) => {
    const { texts, cents, faults } = editAmount(edited, index, text);
    onEdit({ texts, cents, faults });
  };

  return (
    <div className="ie-editor">
      <div className="ie-editor-head">
        <h3>Résultat de l'extraction</h3>
        <button type="button" className="ie-rerun" title="Re-lancer l'analyse IA" onClick={onRerun}>
          <Zap size={12} /> Re-lancer
        </button>
      </div>
      <div className="ie-editor-card ie-slide">
        <span className="ie-green-badge">
          {result.amounts.tva > 0 ? `Achat avec TVA ${result.amounts.tva_rate}%` : "Achat sans TVA"}
        </span>
        <span className="ie-ref">{result.invoice_ref}</span>
        {/* The program's own date field: DD/MM/YYYY whatever the web view's locale. */}
        <CalendarPicker value={edited.date} onChange={(date) => onEdit({ date })} />
        <div className="ie-field">
          <span>Correspondant</span>
          <CorrespondentPicker
            choices={choices}
            chosen={chosen}
            fallbackType={result.correspondent_type}
            tierTypes={tierTypes}
            onChoose={(tierId) => onEdit({ tierId })}
          />
        </div>
        <label>
          Libellé
          <input dir="auto" aria-label="Libellé" value={edited.label} onChange={(e) => onEdit({ label: e.target.value })} />
        </label>
      </div>
      <div className="ie-editor-card ie-slide ie-slide-late">
        {result.lines.map((line, i) => {
          const formula = EXTRACTION_FORMULAS[line.formula];
          const debit = line.side === "debit";
          const fault = edited.faults[i];
          return (
            <div className="ie-line" key={`${line.account}-${i}`}>
              <span className={debit ? "ie-side-d" : "ie-side-c"}>{debit ? "D" : "C"}</span>
              <span className="ie-account">{line.account}</span>
              <span className="ie-line-label">{line.label || line.account_name}</span>
              <span className="ie-amount-field">
                <span className="ie-formula" style={{ color: formula.color, background: formula.background }}>
                  {formula.badge}
                </span>
                <input dir="auto"
                  aria-label={`Montant ${line.account}`}
                  aria-invalid={fault ? true : undefined}
                  inputMode="decimal"
                  value={edited.texts[i] ?? ""}
                  onChange={(e) => onAmount(i, e.target.value)}
                />
              </span>
              {fault && <p className="ie-amount-fault">{refusalText(t, { key: `entryForm.lineFault.${fault}`, line: i + 1 })}</p>}
            </div>
          );
        })}
      </div>
    </div>
  );
}
