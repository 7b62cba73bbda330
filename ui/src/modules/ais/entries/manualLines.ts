// The manual grid's line rules: editing a field, choosing a side, adding and removing lines,
// the totals in centimes and the payload a ready form sends.
import { getAccountLabel } from "../shared/accountLabels";
import { isSampleTierId, isTierAccount, lineAccount, newEntryLine } from "../shared/constants";
import { amountCents, readTypedCents, toServerAmount } from "../../../kit/money";
import type { DmsDocument } from "../../dms";
import type { DmsRef, EntryFormLine, EntryLineType, EntryPayload } from "./types";

export type LineField = "debit" | "credit" | "name" | "tier" | "amountDebit" | "amountCredit";

function relabel(line: EntryFormLine, accountChanged: boolean): EntryFormLine {
  const account = lineAccount(line);
  const named = { ...line, name: getAccountLabel(account) };
  return accountChanged && !isTierAccount(account) ? { ...named, tier: "" } : named;
}

export function updateLine(lines: readonly EntryFormLine[], row: number, field: LineField, value: string): EntryFormLine[] {
  return lines.map((line, index) => {
    if (index !== row) return line;
    let next: EntryFormLine = { ...line, [field]: value };
    if (field === "debit" && value && next.type === "normal") next = { ...next, type: "debit", credit: "", amountCredit: "" };
    if (field === "credit" && value && next.type === "normal") next = { ...next, type: "credit", debit: "", amountDebit: "" };
    if (field === "name" || field === "tier") return next;
    return relabel(next, field === "debit" || field === "credit");
  });
}

export function toggleSide(lines: readonly EntryFormLine[], row: number, side: "debit" | "credit"): EntryFormLine[] {
  return lines.map((line, index) => {
    if (index !== row || line.type === side) return line;
    const other = side === "debit" ? "credit" : "debit";
    const amount = side === "debit" ? "amountDebit" : "amountCredit";
    const otherAmount = side === "debit" ? "amountCredit" : "amountDebit";
    const next: EntryFormLine = { ...line, type: side };
    if (line[other] && !line[side]) {
      next[side] = line[other];
      next[other] = "";
    }
    if (line[otherAmount] && !line[amount]) {
      next[amount] = line[otherAmount];
      next[otherAmount] = "";
    }
    next.name = getAccountLabel(next[side]);
    if (!isTierAccount(next[side])) next.tier = "";
    return next;
  });
}

export function addLine(lines: readonly EntryFormLine[], type: EntryLineType = "normal"): EntryFormLine[] {
  return [...lines, newEntryLine(type)];
}

/** Lines stay at two at least; null when nothing may be removed. */
export function removeLine(lines: readonly EntryFormLine[], row: number): EntryFormLine[] | null {
  if (lines.length <= 2) return null;
  return lines.filter((_, index) => index !== row);
}

export interface Totals {
  debitCents: number;
  creditCents: number;
}

export function lineTotals(lines: readonly Pick<EntryFormLine, "amountDebit" | "amountCredit">[]): Totals {
  return lines.reduce(
    (totals, line) => ({
      debitCents: totals.debitCents + amountCents(line.amountDebit),
      creditCents: totals.creditCents + amountCents(line.amountCredit),
    }),
    { debitCents: 0, creditCents: 0 },
  );
}

export function isBalanced({ debitCents, creditCents }: Totals): boolean {
  return debitCents > 0 && debitCents === creditCents;
}

export interface EntryFormState {
  date: string;
  label: string;
  lines: EntryFormLine[];
}

/** Why a typed amount cannot be saved as it shows: text no amount reads, a third decimal, or beyond the centimes held. */
export type AmountFault = "unreadable" | "decimals" | "tooLarge";

const AMOUNT_FAULTS = { "not-a-number": "unreadable", "too-many-decimals": "decimals", "out-of-range": "tooLarge" } as const;

/** The one reading of an amount field every entry form shares: its fault, or null when it is saved as it shows. */
export function amountFault(text: string): AmountFault | null {
  const read = readTypedCents(text);
  return read.ok ? null : AMOUNT_FAULTS[read.reason];
}

/**
 * What keeps one line from being saved: an amount that cannot be saved as it shows, one with no
 * account, or an account the company's chart lacks.
 */
export type LineFault = AmountFault | "noAccount" | "unknownAccount";

/** The accounts of the company's chart; null while it is not loaded, when no account is refused. */
export type Chart = ReadonlySet<string> | null;

export function lineFault(line: EntryFormLine, chart: Chart = null): LineFault | null {
  const amounts = [line.amountDebit, line.amountCredit];
  const fault = amounts.map(amountFault).find((found) => found !== null);
  if (fault) return fault;
  const account = lineAccount(line);
  if (amounts.some((text) => amountCents(text) !== 0) && !account) return "noAccount";
  if (account && chart && !chart.has(account)) return "unknownAccount";
  return null;
}

/** A refused save: the catalogue key and, for a line at fault, its number from 1 and the name at fault. */
export interface Refusal {
  key: string;
  line?: number;
  name?: string;
}

/** What stops the save, the first line at fault before the form's own needs; null when it may be saved. */
export function formRefusal(form: EntryFormState, chart: Chart = null): Refusal | null {
  const atLine = firstLineRefusal(form.lines, chart);
  if (atLine) return atLine;
  if (form.label.trim() === "") return { key: "entryForm.validation.noLabel" };
  if (!isBalanced(lineTotals(form.lines))) return { key: "entryForm.validation.unbalanced" };
  return null;
}

export function isFormReady(form: EntryFormState, chart: Chart = null): boolean {
  return formRefusal(form, chart) === null;
}

/** The first line at fault, as a refusal naming it (and the account the chart lacks); null when every line may be saved. */
export function firstLineRefusal(lines: readonly EntryFormLine[], chart: Chart = null): Refusal | null {
  const row = lines.findIndex((line) => lineFault(line, chart) !== null);
  if (row < 0) return null;
  const line = lines[row]!;
  const fault = lineFault(line, chart);
  return { key: `entryForm.lineFault.${fault}`, line: row + 1, ...(fault === "unknownAccount" ? { name: lineAccount(line) } : {}) };
}

export function documentRefs(documents: readonly DmsDocument[]): DmsRef[] {
  return documents.map((doc) => ({ id: doc.id, text: doc.title, url: doc.urls?.full ?? "" }));
}

export type PayloadResult =
  | { ok: true; payload: EntryPayload }
  | { ok: false; reason: "label" | "zero" | "unbalanced"; totals: Totals };

export function buildEntryPayload(form: EntryFormState, documents: readonly DmsDocument[]): PayloadResult {
  const kept = form.lines.filter((line) => (line.debit || line.credit) && (line.amountDebit || line.amountCredit));
  const totals = lineTotals(kept);
  if (form.label.trim() === "") return { ok: false, reason: "label", totals };
  if (totals.debitCents === 0) return { ok: false, reason: "zero", totals };
  if (totals.debitCents !== totals.creditCents) return { ok: false, reason: "unbalanced", totals };
  return {
    ok: true,
    payload: {
      date: form.date,
      label: form.label,
      entry_source: "manual",
      lines: kept.map((line, index) => ({
        account_num: lineAccount(line),
        debit: toServerAmount(line.amountDebit),
        credit: toServerAmount(line.amountCredit),
        // Built-in sample third parties are stand-ins, never real references.
        tier_id: line.tier && !isSampleTierId(line.tier) ? line.tier : null,
        label: null,
        sort_order: index,
      })),
      dms_refs: documentRefs(documents),
    },
  };
}

/** Documents stay attached once each. */
export function attachDocument(documents: readonly DmsDocument[], doc: DmsDocument): DmsDocument[] {
  return documents.some((attached) => attached.id === doc.id) ? [...documents] : [...documents, doc];
}
