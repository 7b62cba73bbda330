// The image entry's amounts, totals and payload. Amounts are kept in integer centimes, read once
// from the typed text by the entry forms' one rule.
import type { EntryPayload } from "../entries/types";
import { amountFault, type AmountFault } from "../entries/manualLines";
import { amountCents, numberToCents } from "../../../kit/money";
import type { Tier } from "../stores";
import type { ExtractionResult } from "./types";

export interface EditedEntry {
  date: string;
  label: string;
  tierId: string;
  /** One per result line: its amount as typed, shown back as it stands. */
  texts: string[];
  /** One per result line, in centimes. */
  cents: number[];
  /** One per result line: why its typed amount cannot be saved as it shows, or null. */
  faults: (AmountFault | null)[];
}

export function editedFromResult(result: ExtractionResult): EditedEntry {
  const cents = result.lines.map((line) => numberToCents(line.amount));
  return {
    date: result.date,
    label: result.label,
    tierId: result.correspondent.id,
    texts: cents.map((value) => String(value / 100)),
    cents,
    faults: result.lines.map(() => null),
  };
}

/** The entry once line `index`'s amount reads `text`: its centimes exactly as typed, or 0 with the fault. */
export function editAmount(edited: EditedEntry, index: number, text: string): EditedEntry {
  const at = <T>(all: readonly T[], value: T) => all.map((old, i) => (i === index ? value : old));
  return {
    ...edited,
    texts: at(edited.texts, text),
    cents: at(edited.cents, amountCents(text)),
    faults: at(edited.faults, amountFault(text)),
  };
}

/** The first line whose amount cannot be saved, numbered from 1, with its fault; null when none. */
export function firstAmountFault(edited: EditedEntry): { line: number; fault: AmountFault } | null {
  const index = edited.faults.findIndex((fault) => fault !== null);
  return index < 0 ? null : { line: index + 1, fault: edited.faults[index]! };
}

export interface EntryTotals {
  debitCents: number;
  creditCents: number;
  balanced: boolean;
}

export function entryTotals(result: ExtractionResult, cents: readonly number[]): EntryTotals {
  let debitCents = 0;
  let creditCents = 0;
  result.lines.forEach((line, i) => {
    if (line.side === "debit") debitCents += cents[i] ?? 0;
    else creditCents += cents[i] ?? 0;
  });
  return { debitCents, creditCents, balanced: debitCents > 0 && debitCents === creditCents };
}

/** The third party to send: only one of the company's own, never a sample one. */
export function payloadTierId(chosenId: string, companyTiers: readonly Tier[]): string | null {
  return companyTiers.some((tier) => tier.id === chosenId) ? chosenId : null;
}

export function buildImageEntryPayload(
  result: ExtractionResult,
  edited: EditedEntry,
  companyTiers: readonly Tier[],
  attachedId: string | null,
): EntryPayload {
  const tierId = payloadTierId(edited.tierId, companyTiers);
  return {
    date: edited.date,
    label: edited.label,
    ref_code: null,
    entry_type: "achat",
    entry_source: "ai",
    dms_ref_id: attachedId,
    lines: result.lines.map((line, i) => {
      const amount = (edited.cents[i] ?? 0) / 100;
      const debit = line.side === "debit";
      return {
        account_num: line.account,
        debit: debit ? amount : 0,
        credit: debit ? 0 : amount,
        tier_id: debit ? null : tierId,
        label: line.label || null,
        sort_order: i,
      };
    }),
  };
}

const FR_PLAIN = new Intl.NumberFormat("fr-DZ");
const FR_TWO = new Intl.NumberFormat("fr-DZ", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

/** A line amount in the grid: "fr-DZ" when above 0, else nothing. */
export const gridAmount = (cents: number): string => (cents > 0 ? FR_PLAIN.format(cents / 100) : "");

/** A total: French format, two decimals. */
export const totalAmount = (cents: number): string => FR_TWO.format(cents / 100);
