import { Loader2, X } from "lucide-react";
import { useEffect, useState } from "react";
import { monthNames } from "../../../../kit/dates";
import { currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { useWrite } from "../../../../shell/api";
import { fiscalYearsAtom, loadFiscalYearsAtom } from "../../stores";
import { REPORT_KINDS, reportKind } from "./reportListRules";
import { generateStatementAtom } from "./statements.store";
import { generatePayload } from "./statementsApi";

// The dialog is written in French whatever the UI language.
const MONTHS = monthNames("fr");

export interface MakeReportModalProps {
  open?: boolean;
  onClose?: () => void;
  onGenerated?: (id: string) => void;
}

export function MakeReportModal({ open = false, onClose, onGenerated }: MakeReportModalProps) {
  const companyId = useAtomValue(currentCompanyIdAtom);
  const fiscalYears = useAtomValue(fiscalYearsAtom);
  const loadFiscalYears = useSetAtom(loadFiscalYearsAtom);
  const generate = useSetAtom(generateStatementAtom);
  const [type, setType] = useState("BILAN");
  const [year, setYear] = useState(() => new Date().getFullYear());
  const [month, setMonth] = useState(() => new Date().getMonth() + 1);
  const write = useWrite();
  const busy = write.running;
  const emptyYears = fiscalYears.length === 0;

  useEffect(() => {
    if (open && companyId && emptyYears) void loadFiscalYears(companyId);
  }, [open, companyId, emptyYears, loadFiscalYears]);
  // The first fiscal year is taken whenever the list (re)fills.
  const firstYear = fiscalYears[0]?.year;
  const [seenFirstYear, setSeenFirstYear] = useState<number | undefined>(undefined);
  if (firstYear !== seenFirstYear) {
    setSeenFirstYear(firstYear);
    if (firstYear !== undefined) setYear(firstYear);
  }

  if (!open) return null;
  const kind = reportKind(type);
  const years = emptyYears ? [new Date().getFullYear()] : fiscalYears.map((f) => f.year);

  const submit = async () => {
    if (!companyId || busy) return;
    const result = await write.run(() => generate({ companyId, payload: generatePayload(type, year, month) }));
    if (!result.ok) return;
    onGenerated?.(result.value.id);
    onClose?.();
  };

  return (
    <div className="stm-backdrop" onClick={() => onClose?.()}>
      <div role="dialog" aria-modal="true" aria-labelledby="stm-make-title" className="stm-dialog" onClick={(e) => e.stopPropagation()}>
        <header>
          <div>
            <h2 id="stm-make-title">Nouveau rapport</h2>
            <p className="stm-muted">Générer un état financier à partir des écritures validées</p>
          </div>
          <button type="button" aria-label="Fermer" onClick={() => onClose?.()}>
            <X size={16} />
          </button>
        </header>
        <p className="stm-caption">Type de rapport</p>
        <div className="stm-kinds" role="radiogroup">
          {REPORT_KINDS.map((k) => (
            <button
              key={k.type}
              type="button"
              role="radio"
              aria-checked={k.type === type}
              onClick={() => setType(k.type)}
              style={k.type === type ? { borderColor: k.color, color: k.color } : undefined}
            >
              <strong>{k.fr}</strong>
              <span dir="rtl">{k.ar}</span>
            </button>
          ))}
        </div>
        <label className="stm-field">
          Exercice fiscal
          <select value={year} onChange={(e) => setYear(Number(e.target.value))}>
            {years.map((y) => (
              <option key={y} value={y}>
                {y}
              </option>
            ))}
          </select>
        </label>
        {kind.monthly && (
          <label className="stm-field">
            Mois
            <select value={month} onChange={(e) => setMonth(Number(e.target.value))}>
              {MONTHS.map((m, i) => (
                <option key={m} value={i + 1}>
                  {m}
                </option>
              ))}
            </select>
          </label>
        )}
        {write.status === "failed" && (
          <div role="alert" className="stm-error">
            {write.text}
          </div>
        )}
        <button type="button" className="stm-generate" style={{ background: kind.color }} disabled={busy} onClick={() => void submit()}>
          {busy ? (
            <>
              <Loader2 size={15} className="stm-spin" /> Génération en cours…
            </>
          ) : (
            `Générer le ${kind.fr}`
          )}
        </button>
      </div>
    </div>
  );
}
