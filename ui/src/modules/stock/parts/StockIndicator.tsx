import { fmt } from "../../../kit/money";
import { ACCENT, type DocumentKind } from "../data/styles";
import { sign, toMoney, toText } from "../rules/decimal";
import { indicatorFigures, type IndicatorLine } from "../rules/indicator";

export function StockIndicator({ lines, mode }: { lines: readonly IndicatorLine[]; mode: DocumentKind }) {
  const { count, qty, amount } = indicatorFigures(lines);
  return (
    <div className="stk-indicator" aria-label="Stock indicator">
      <span>
        Lines <strong>{count}</strong>
      </span>
      <span>
        Qty <strong style={{ color: ACCENT[mode] }}>{sign(qty) === 0 ? "—" : toText(qty)}</strong>
      </span>
      <span>
        Amount <strong>{sign(amount) > 0 ? fmt(toMoney(amount)) : "—"}</strong>
      </span>
    </div>
  );
}
