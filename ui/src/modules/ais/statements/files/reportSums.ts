// Totals of a statement's data, in centimes, shared by the three file builders.
import { fromCentimes, toCentimes } from "../format/amounts";
import type { G50Row, TcrSection } from "../report/statementTypes";

export function total<T>(rows: readonly T[], pick: (row: T) => number): number {
  let sum = 0;
  for (const r of rows) sum += toCentimes(pick(r));
  return fromCentimes(sum);
}

export function difference(a: number, b: number): number {
  return fromCentimes(toCentimes(a) - toCentimes(b));
}

export function g50Totals(rows: readonly G50Row[]) {
  const debit = total(rows, (r) => r.debit);
  const credit = total(rows, (r) => r.credit);
  return { debit, credit, balance: difference(debit, credit) };
}

export function tcrTotals(sections: readonly TcrSection[]) {
  const revenue = sections.filter((s) => s.cls === 7);
  const expenses = sections.filter((s) => s.cls === 6);
  const R = total(revenue.flatMap((s) => s.rows), (r) => r.montant_n);
  const C = total(expenses.flatMap((s) => s.rows), (r) => r.montant_n);
  return { revenue, expenses, R, C, result: difference(R, C) };
}
