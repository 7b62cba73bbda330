import type { CustomCharge, DiscountMode, ReceiptDraft, StockEventType, Supplier } from "../data/types";
import { add, mul, percentOf, sign, sub, sum, toMoney, toNumber, ZERO, type Decimal } from "./decimal";
import type { ReceiptFormLine } from "./formLines";
import { readStockAmount } from "./numberReaders";

export interface ChargeInput {
  id: string;
  label: string;
  amount: string;
}

export interface ReceiptFormValues {
  date: string;
  reference: string;
  supplier: Supplier | null;
  lines: ReceiptFormLine[];
  tvaOn: boolean;
  tvaRate: string;
  discountOn: boolean;
  discountMode: DiscountMode;
  discountVal: string;
  eventOn: boolean;
  event: StockEventType;
  eventPrice: string;
  charges: ChargeInput[];
}

export interface ReceiptTotals {
  subtotal: Decimal;
  tva: Decimal;
  discount: Decimal;
  event: Decimal;
  charges: Decimal;
  total: Decimal;
}

/** Lines with an article and a quantity above 0. */
export function validReceiptLines(lines: readonly ReceiptFormLine[]): ReceiptFormLine[] {
  return lines.filter((line) => line.article_id !== "" && sign(readStockAmount(line.qty)) > 0);
}

export function lineAmount(qty: string, price: string): Decimal {
  return mul(readStockAmount(qty), readStockAmount(price));
}

/** The form's running totals; nothing is clamped, so a large discount gives a negative total. */
export function receiptTotals(form: ReceiptFormValues): ReceiptTotals {
  const subtotal = sum(validReceiptLines(form.lines).map((line) => lineAmount(line.qty, line.unit_price)));
  const tva = form.tvaOn ? percentOf(subtotal, readStockAmount(form.tvaRate)) : ZERO;
  const value = readStockAmount(form.discountVal);
  const discount = !form.discountOn ? ZERO : form.discountMode === "pct" ? percentOf(subtotal, value) : value;
  const event = form.eventOn ? readStockAmount(form.eventPrice) : ZERO;
  const charges = sum(form.charges.map((charge) => readStockAmount(charge.amount)));
  const total = add(sub(add(subtotal, tva), discount), add(event, charges));
  return { subtotal, tva, discount, event, charges, total };
}

export function canSaveDocument(validLineCount: number, reference: string): boolean {
  return validLineCount > 0 && reference.trim() !== "";
}

function pad(n: number): string {
  return String(n).padStart(2, "0");
}

/** The CapsLock reference: BON, the date, the supplier, the first valid line (×count), local HHMM. */
export function buildReceiptReference(
  date: string,
  supplier: Supplier | null,
  lines: readonly ReceiptFormLine[],
  now: Date,
): string {
  const parts = ["BON", date.replaceAll("-", "")];
  if (supplier) parts.push(supplier.code.replace("SUP-", "S"));
  const valid = validReceiptLines(lines);
  if (valid.length > 0) {
    const code = valid[0].article_code.replace("-", "");
    parts.push(valid.length > 1 ? `${code}x${valid.length}` : code);
  }
  parts.push(`${pad(now.getHours())}${pad(now.getMinutes())}`);
  return parts.filter((part) => part !== "").join("-");
}

function savedCharges(charges: readonly ChargeInput[]): CustomCharge[] {
  return charges
    .map((charge) => ({ label: charge.label.trim() || "Charge", amount: readStockAmount(charge.amount) }))
    .filter((charge) => sign(charge.amount) > 0)
    .map((charge) => ({ label: charge.label, amount: toNumber(charge.amount) }));
}

export function buildReceiptDraft(form: ReceiptFormValues): ReceiptDraft {
  const valid = validReceiptLines(form.lines);
  const totals = receiptTotals(form);
  return {
    date: form.date,
    reference: form.reference.trim(),
    supplier_id: form.supplier?.id ?? null,
    supplier_name: form.supplier?.name ?? null,
    event_id: form.eventOn ? form.event.id : null,
    event_name: form.eventOn ? form.event.name : null,
    event_price: form.eventOn ? toNumber(totals.event) : 0,
    tva_rate: form.tvaOn ? toNumber(readStockAmount(form.tvaRate)) : 0,
    discount_mode: form.discountMode,
    discount_val: form.discountOn ? toNumber(readStockAmount(form.discountVal)) : 0,
    custom_charges: savedCharges(form.charges),
    lines: valid.map((line) => ({
      article_id: line.article_id,
      article_name: line.article_name,
      article_code: line.article_code,
      qty: toNumber(readStockAmount(line.qty)),
      unit: line.unit,
      unit_price: toNumber(readStockAmount(line.unit_price)),
    })),
    total_qty: toNumber(sum(valid.map((line) => readStockAmount(line.qty)))),
    total_amount: toMoney(totals.total),
  };
}
