import { sign, sum, type Decimal } from "./decimal";
import { lineAmount } from "./receiptTotals";
import { readStockAmount } from "./numberReaders";

export interface IndicatorLine {
  qty: string;
  unit_price: string;
}

export interface IndicatorFigures {
  count: number;
  qty: Decimal;
  amount: Decimal;
}

/** Counts every line with a quantity above 0, with or without an article. */
export function indicatorFigures(lines: readonly IndicatorLine[]): IndicatorFigures {
  const counted = lines.filter((line) => sign(readStockAmount(line.qty)) > 0);
  return {
    count: counted.length,
    qty: sum(counted.map((line) => readStockAmount(line.qty))),
    amount: sum(counted.map((line) => lineAmount(line.qty, line.unit_price))),
  };
}
