// The entry as it will be saved, its attachment and its save. An unbalanced entry is never sent;
// presses are ignored while a save runs, and a failed save keeps everything on screen.
import { useEffect, useRef, useState } from "react";
import { Check, Paperclip, X, Zap } from "lucide-react";
import { useTranslation } from "react-i18next";
import { DmsPickerModal } from "../docPicker";
import { documentRef, type DocumentRef } from "./documentRef";
import { chosenCorrespondent } from "./correspondentRules";
import { buildImageEntryPayload, entryTotals, firstAmountFault, gridAmount, totalAmount, type EditedEntry } from "./entryRules";
import { refusalText } from "../entries/refusalText";
import { EXTRACTION_FORMULAS, type ExtractionResult } from "./types";
import { Button } from "../../../kit/Button";
import { formatDate } from "../../../kit/dates";
import type { Tier } from "../stores";
import type { EntryPayload } from "../entries/types";

interface Props {
  result: ExtractionResult;
  edited: EditedEntry;
  tiers: Tier[];
  attached: DocumentRef | null;
  onAttach: (doc: DocumentRef | null) => void;
  onSave: (payload: EntryPayload) => Promise<unknown>;
  onCancel: () => void;
}

const MESSAGE_MS = 3000;

export function ImageEntryPreview({ result, edited, tiers, attached, onAttach, onSave, onCancel }: Props) {
  const { t } = useTranslation("ais");
  const [pickerOpen, setPickerOpen] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const totals = entryTotals(result, edited.cents);
  const supplier = chosenCorrespondent(tiers, edited.tierId, result);
  const modified = edited.label !== result.label;
  // An amount that cannot be saved as it shows stops the save before the balance does.
  const atLine = firstAmountFault(edited);
  const ready = !atLine && totals.balanced;

  const save = async () => {
    if (saving) return;
    if (!ready) {
      setMessage(atLine ? refusalText(t, { key: `entryForm.lineFault.${atLine.fault}`, line: atLine.line }) : "L'écriture doit être équilibrée");
      clearTimeout(timer.current);
      timer.current = setTimeout(() => setMessage(null), MESSAGE_MS);
      return;
    }
    setSaving(true);
    try {
      await onSave(buildImageEntryPayload(result, edited, tiers, attached?.id ?? null));
    } catch {
      // The journal page shows the failure; the screen keeps every correction.
    } finally {
      setSaving(false);
    }
  };

  return (
    <section className="ie-preview" aria-label="Écriture">
      <div className="ie-preview-head">
        <div>
          <small>Modèle</small>
          <span className="ie-indigo-badge">
            <Zap size={11} /> Écriture IA
          </span>
        </div>
        <div className="ie-center">
          <small>Date</small>
          <span data-testid="preview-date">{formatDate(edited.date) || "—"}</span>
        </div>
        <div>
          <small>Libellé</small>
          <span>{edited.label}</span>
          <span className={modified ? "ie-origin ie-origin-modified" : "ie-origin"}>{modified ? "depuis image, modifié" : "depuis image"}</span>
        </div>
      </div>
      <div className="ie-grid-scroll">
        <table className="ie-grid">
          <thead>
            <tr>
              <th />
              <th>Debit Acc</th>
              <th>Credit Acc</th>
              <th>Name / Tier</th>
              <th className="ie-num">Debit Amt</th>
              <th className="ie-num">Credit Amt</th>
            </tr>
          </thead>
          <tbody>
            {result.lines.map((line, i) => {
              const debit = line.side === "debit";
              const formula = EXTRACTION_FORMULAS[line.formula];
              const amount = (
                <>
                  {gridAmount(edited.cents[i] ?? 0)}{" "}
                  <span className="ie-formula" style={{ color: formula.color, background: formula.background }}>
                    {formula.badge}
                  </span>
                </>
              );
              return (
                <tr key={`${line.account}-${i}`}>
                  <td className={debit ? "ie-side-d" : "ie-side-c"}>{debit ? "D" : "C"}</td>
                  <td>{debit ? line.account : ""}</td>
                  <td>{debit ? "" : line.account}</td>
                  <td>{debit ? line.label || line.account_name : `${line.account_name} : ${supplier.name} !`}</td>
                  <td className="ie-num">{debit ? amount : null}</td>
                  <td className="ie-num">{debit ? null : amount}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
      <div className="ie-preview-foot">
        <span>Écriture IA · depuis image</span>
        <span data-testid="totals">
          D {totalAmount(totals.debitCents)} C {totalAmount(totals.creditCents)}
        </span>
        <span className={totals.balanced ? "ie-balanced" : "ie-unbalanced"}>{totals.balanced ? "Équilibré ✓" : "Déséquilibré"}</span>
      </div>
      {message && <p className="ie-save-refused">{message}</p>}
      <div className="ie-bottom-bar">
        <span className="ie-attach">
          <button type="button" className={attached ? "ie-attached" : undefined} onClick={() => setPickerOpen(true)}>
            <Paperclip size={13} /> <span className="ie-attach-title">{attached ? attached.title : "Joindre un document"}</span>
          </button>
          {attached && (
            <button type="button" aria-label="Retirer le document" onClick={() => onAttach(null)}>
              <X size={12} />
            </button>
          )}
          <DmsPickerModal
            open={pickerOpen}
            onClose={() => setPickerOpen(false)}
            onSelect={(doc) => {
              onAttach(documentRef(doc));
              setPickerOpen(false);
            }}
          />
        </span>
        <span className="ie-spacer" />
        <Button variant="secondary" onClick={onCancel}>
          Annuler
        </Button>
        <Button className={ready ? undefined : "ie-save-dim"} aria-busy={saving} onClick={() => void save()}>
          <Check size={13} /> Valider l'écriture
        </Button>
      </div>
    </section>
  );
}
