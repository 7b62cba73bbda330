// Quick entry's lines: made from a template, computed in two passes (formulas may read lines
// below them and the rest that balances the entry; the second pass evaluates only the formulas
// whose references changed), totalled in centimes, and turned into a payload.
import { numberToCents, parseAmount, toServerAmount } from "../../../kit/money";
import { amountFault } from "../entries/manualLines";
import type { AmountFault, Refusal } from "../entries/manualLines";
import type { EntryPayload } from "../entries/types";
import type { EntryTemplate } from "../templates/types";
import { applyTemplateFunctions, BUILT_IN_VARIABLES, evaluateFormula, unknownAccount } from "./formula/evaluate";
import type { FormulaValue, FormulaVariables } from "./formula/evaluate";
import type { TrialBalanceRowValues } from "./formula/variables";

export interface QuickEntryLine {
  account: string;
  type: "debit" | "credit";
  tier: string;
  amountInput: string;
  amountComputed: number;
  isInput: boolean;
  expr: string;
  labelOverride: string;
  /** What keeps the line's amount from being saved, set by the computation. */
  fault?: QuickLineFault;
}

/**
 * A formula naming what the company does not hold (a variable, an account of its chart) or that
 * has no value, or a typed or computed amount that cannot be saved as it shows.
 */
export type QuickLineFault = { kind: "unknownName" | "unknownAccount"; name: string } | { kind: "notComputed" | AmountFault };

export interface QuickEntry {
  date: string;
  label: string;
  templateId: string;
  lines: QuickEntryLine[];
}

export function chosenTemplate(templates: readonly EntryTemplate[], templateId: string): EntryTemplate | undefined {
  return templates.find((template) => String(template.id) === templateId) ?? templates[0];
}

export function linesFromTemplate(template: EntryTemplate | undefined): QuickEntryLine[] {
  return (template?.lines ?? []).map((line) => ({
    account: line.account_num,
    type: line.side,
    tier: "",
    amountInput: "",
    amountComputed: 0,
    isInput: line.is_input,
    expr: line.expr ?? "",
    labelOverride: line.label_override ?? "",
  }));
}

/** Two lines alike but for their amounts: the grid draws them the same, their amount fields aside. */
export function sameButAmounts(a: QuickEntryLine, b: QuickEntryLine): boolean {
  return a === b || (a.account === b.account && a.type === b.type && a.tier === b.tier && a.isInput === b.isInput && a.expr === b.expr && a.labelOverride === b.labelOverride);
}

export const isRestLine = (line: QuickEntryLine) => !line.isInput && line.expr.trim() === "@rest";

const NO_VALUE: FormulaValue = { value: 0, unknownNames: [], fault: null };

function faultOf(result: FormulaValue): QuickLineFault | undefined {
  if (result.unknownNames[0] !== undefined) return { kind: "unknownName", name: result.unknownNames[0] };
  return result.fault ? { kind: result.fault } : undefined;
}

function typedFault(text: string): QuickLineFault | undefined {
  const kind = amountFault(text);
  return kind ? { kind } : undefined;
}

const faultName = (fault: QuickLineFault | undefined) => (fault && "name" in fault ? fault.name : undefined);

const sameFault = (a: QuickLineFault | undefined, b: QuickLineFault | undefined) => a === b || (a?.kind === b?.kind && faultName(a) === faultName(b));

interface FormulaReads {
  accounts: string[];
  lines: number[];
}

function formulaReads(formula: string): FormulaReads {
  return {
    accounts: [...formula.matchAll(/Amt\((\d+)\)/gi)].map((match) => match[1]!),
    lines: [...formula.matchAll(/line\[(\d+)\]\.amount/gi)].map((match) => Number(match[1])),
  };
}

/** The values a formula's references stand for right now, as one comparable text. */
function readValues(reads: FormulaReads, amounts: Readonly<Record<string, number>>, lineAmounts: readonly number[]): string {
  let text = "";
  for (const account of reads.accounts) text += `${Object.prototype.hasOwnProperty.call(amounts, account) ? amounts[account] : 0};`;
  for (const index of reads.lines) text += `${lineAmounts[index] ?? 0};`;
  return text;
}

/**
 * What a rest line on `side` holds to balance the other lines, in centimes: the signed difference,
 * so a credit note typed in negative amounts gets a negative rest on its own side, as negative
 * amounts stay on their side.
 */
export function restOnSide(side: "debit" | "credit", debitCents: number, creditCents: number): number {
  return side === "credit" ? debitCents - creditCents : creditCents - debitCents;
}

export function computeQuickLines(
  lines: readonly QuickEntryLine[],
  rows: readonly TrialBalanceRowValues[],
  variables: FormulaVariables = BUILT_IN_VARIABLES,
): QuickEntryLine[] {
  const amounts: Record<string, number> = {};
  const lineAmounts = lines.map(() => 0);
  const faults = lines.map((line): QuickLineFault | undefined => (line.isInput ? typedFault(line.amountInput) : undefined));
  // The trial-balance functions read nothing the passes change: applied once per line.
  const formulas = lines.map((line) => (line.expr ? applyTemplateFunctions(line.expr, rows) : ""));
  // An account the chart lacks is the formula's fault whatever the amounts: found once per line.
  const strangers = lines.map((line) => (line.isInput ? undefined : unknownAccount(line.expr, variables.chart)));
  const reads = formulas.map(formulaReads);
  const seen: (string | undefined)[] = lines.map(() => undefined);
  const results: FormulaValue[] = lines.map(() => NO_VALUE);
  const evaluate = (index: number) => {
    const stranger = strangers[index];
    if (stranger !== undefined) {
      faults[index] = { kind: "unknownAccount", name: stranger };
      return 0;
    }
    // A formula is a function of the amounts it reads: the second pass reuses the first one's
    // result when none of them has changed since.
    const read = readValues(reads[index]!, amounts, lineAmounts);
    if (seen[index] !== read) {
      seen[index] = read;
      results[index] = formulas[index] ? evaluateFormula(formulas[index], amounts, lineAmounts, variables) : NO_VALUE;
    }
    const result = results[index]!;
    faults[index] = faultOf(result);
    return result.value;
  };
  const store = (index: number, line: QuickEntryLine, amount: number) => {
    lineAmounts[index] = amount;
    amounts[line.account] = amount;
  };

  lines.forEach((line, index) => {
    if (isRestLine(line)) return;
    store(index, line, line.isInput ? (faults[index] ? 0 : parseAmount(line.amountInput)) : evaluate(index));
  });

  const sideCents = (side: "debit" | "credit") =>
    lines.reduce((sum, line, index) => (line.type === side && !isRestLine(line) ? sum + numberToCents(lineAmounts[index]!) : sum), 0);
  const debitCents = sideCents("debit");
  const creditCents = sideCents("credit");

  lines.forEach((line, index) => {
    if (line.isInput) return;
    if (isRestLine(line)) store(index, line, restOnSide(line.type, debitCents, creditCents) / 100);
    else if (line.expr) store(index, line, evaluate(index));
  });

  // Lines whose amount and fault stay are kept as they are, so their rows need not redraw.
  return lines.map((line, index) => {
    const fault = faults[index];
    if (line.amountComputed === lineAmounts[index] && sameFault(line.fault, fault)) return line;
    return { ...line, amountComputed: lineAmounts[index]!, fault };
  });
}

/** The first line that cannot be saved as it stands, with what is wrong with it. */
export function firstLineFault(lines: readonly QuickEntryLine[]): { row: number; fault: QuickLineFault } | null {
  const row = lines.findIndex((line) => line.fault);
  return row < 0 ? null : { row, fault: lines[row]!.fault! };
}

export interface LineTotals {
  totalDebit: number;
  totalCredit: number;
  delta: number;
  balanced: boolean;
}

export function computeLineTotals(lines: readonly Pick<QuickEntryLine, "type" | "amountComputed">[]): LineTotals {
  const cents = (side: "debit" | "credit") =>
    lines.reduce((sum, line) => (line.type === side ? sum + numberToCents(line.amountComputed) : sum), 0);
  const debit = cents("debit");
  const credit = cents("credit");
  return { totalDebit: debit / 100, totalCredit: credit / 100, delta: Math.abs(debit - credit) / 100, balanced: debit !== 0 && debit === credit };
}

/** A line's fault as the refusal that names it. */
export function faultRefusal(row: number, fault: QuickLineFault): Refusal {
  const name = faultName(fault);
  return { key: `quickForm.lineFault.${fault.kind}`, line: row + 1, ...(name === undefined ? {} : { name }) };
}

/** What stops the save: the first line at fault, then the label, then the balance; null when it may be saved. */
export function quickRefusal(entry: QuickEntry): Refusal | null {
  const atLine = firstLineFault(entry.lines);
  if (atLine) return faultRefusal(atLine.row, atLine.fault);
  if (!entry.label.trim()) return { key: "quickForm.validation.noLabel" };
  if (!computeLineTotals(entry.lines).balanced) return { key: "quickForm.validation.unbalanced" };
  return null;
}

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

export type QuickPayloadResult = { ok: true; payload: EntryPayload } | { ok: false; reason: "label" | "empty" | "unbalanced" | "line" };

export function buildQuickEntryPayload(entry: QuickEntry, templates: readonly EntryTemplate[]): QuickPayloadResult {
  if (firstLineFault(entry.lines)) return { ok: false, reason: "line" };
  if (!entry.label.trim()) return { ok: false, reason: "label" };
  const kept = entry.lines.filter((line) => numberToCents(line.amountComputed) !== 0);
  if (kept.length === 0) return { ok: false, reason: "empty" };
  if (computeLineTotals(kept).delta !== 0) return { ok: false, reason: "unbalanced" };
  const template = templates.find((candidate) => String(candidate.id) === entry.templateId);
  return {
    ok: true,
    payload: {
      date: entry.date,
      label: entry.label,
      ref_code: null,
      entry_type: template?.template_type || "manual",
      entry_source: "quick",
      lines: kept.map((line, index) => {
        const amount = toServerAmount(line.amountComputed);
        return {
          account_num: line.account,
          debit: line.type === "debit" ? amount : 0,
          credit: line.type === "credit" ? amount : 0,
          // Only real third parties (UUIDs) travel; built-in samples never do.
          tier_id: UUID.test(line.tier) ? line.tier : null,
          label: line.labelOverride || null,
          sort_order: index,
        };
      }),
    },
  };
}
