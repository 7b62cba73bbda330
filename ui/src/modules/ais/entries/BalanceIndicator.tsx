import { Check, X } from "lucide-react";
import { fmt } from "../../../kit/money";
import { isBalanced, lineTotals } from "./manualLines";
import type { EntryFormLine } from "./types";

export function BalanceIndicator({ lines }: { lines: readonly Pick<EntryFormLine, "amountDebit" | "amountCredit">[] }) {
  const totals = lineTotals(lines);
  const balanced = isBalanced(totals);
  const tone = balanced ? "ok" : totals.debitCents > 0 ? "bad" : "idle";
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
        {balanced ? "Balanced" : "Unbalanced"}
      </span>
    </div>
  );
}
