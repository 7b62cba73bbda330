import type { SaleDraft } from "../data/types";
import { mul, percentOf, sign, sub, sum, toMoney, toNumber, type Decimal } from "./decimal";
import type { SaleFormLine } from "./formLines";
import { readStockAmount } from "./numberReaders";

const HUNDRED: Decimal = { units: 100n, scale: 0 };

export interface SaleFormValues {
  date: string;
  reference: string;
  client: string;
  lines: SaleFormLine[];
}

export function validSaleLines(lines: readonly SaleFormLine[]): SaleFormLine[] {
  return lines.filter((line) => line.article_id !== "" && sign(readStockAmount(line.qty)) > 0);
}

/** quantity × sale price × (1 − discount / 100), exactly. */
export function saleLineNet(line: Pick<SaleFormLine, "qty" | "sale_price" | "discount">): Decimal {
  const gross = mul(readStockAmount(line.qty), readStockAmount(line.sale_price));
  return percentOf(gross, sub(HUNDRED, readStockAmount(line.discount)));
}

export function saleTotal(lines: readonly SaleFormLine[]): Decimal {
  return sum(validSaleLines(lines).map(saleLineNet));
}

export function buildSaleDraft(form: SaleFormValues): SaleDraft {
  const valid = validSaleLines(form.lines);
  return {
    date: form.date,
    reference: form.reference.trim(),
    client: form.client.trim(),
    lines: valid.map((line) => ({
      article_id: line.article_id,
      article_name: line.article_name,
      qty: toNumber(readStockAmount(line.qty)),
      unit: line.unit,
      sale_price: toNumber(readStockAmount(line.sale_price)),
      discount: toNumber(readStockAmount(line.discount)),
    })),
    total_qty: toNumber(sum(valid.map((line) => readStockAmount(line.qty)))),
    total_amount: toMoney(saleTotal(form.lines)),
  };
}
