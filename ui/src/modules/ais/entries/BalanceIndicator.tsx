import { Check, X } from "lucide-react";
import { useTranslation } from "react-i18next";
import { fmt } from "../../../kit/money";
import { firstLineRefusal, isBalanced, lineTotals, type Chart } from "./manualLines";
import type { EntryFormLine } from "./types";

export function BalanceIndicator({ lines, chart }: { lines: readonly EntryFormLine[]; chart: Chart }) {
  const { t } = useTranslation("ais");
  const totals = lineTotals(lines);
  // Never "Balanced" while a line stops the save: the pill names that line instead.
  const atLine = firstLineRefusal(lines, chart);
  const balanced = !atLine && isBalanced(totals);
  const tone = balanced ? "ok" : atLine || totals.debitCents > 0 ? "bad" : "idle";
  return (
    <div className="ais-balance">
      <div>
        <span className="ais-caps">Debit</span>
        <strong data-testid="total-debit">{fmt(totals.debitCents / 100)}</strong>
      </div>
      <div>
        <span className="ais-caps">Credit</span>
        <strong data-testid="total-credit">{fmt(totals.creditCents / 100)}</strong>
      </div>
      <span className={`ais-pill ais-pill-${tone}`} role="status">
        {tone === "ok" && <Check size={13} />}
        {tone === "bad" && <X size={13} />}
        {atLine ? t("entryForm.lineFault.pill", { line: atLine.line }) : balanced ? "Balanced" : "Unbalanced"}
      </span>
    </div>
  );
}
