// Quick entry's lines: made from a template, computed in two passes (formulas may read lines
// below them and the rest that balances the entry), totalled in centimes, and turned into a payload.
import { numberToCents, parseAmount, toServerAmount } from "../shared/money";
import type { EntryPayload } from "../entries/types";
import type { EntryTemplate } from "../templates/types";
import { applyTemplateFunctions, evaluateExpression } from "./formula/evaluate";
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
}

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

export function computeQuickLines(lines: readonly QuickEntryLine[], rows: readonly TrialBalanceRowValues[]): QuickEntryLine[] {
  const amounts: Record<string, number> = {};
  const lineAmounts = lines.map(() => 0);
  // The trial-balance functions read nothing the passes change: applied once per line.
  const formulas = lines.map((line) => (line.expr ? applyTemplateFunctions(line.expr, rows) : ""));
  const evaluate = (index: number) => (formulas[index] ? evaluateExpression(formulas[index], amounts, lineAmounts) : 0);
  const store = (index: number, line: QuickEntryLine, amount: number) => {
    lineAmounts[index] = amount;
    amounts[line.account] = amount;
  };

  lines.forEach((line, index) => {
    if (isRestLine(line)) return;
    store(index, line, line.isInput ? parseAmount(line.amountInput) : evaluate(index));
  });

  const sideCents = (side: "debit" | "credit") =>
    lines.reduce((sum, line, index) => (line.type === side && !isRestLine(line) ? sum + numberToCents(lineAmounts[index]!) : sum), 0);
  const rest = Math.abs(sideCents("debit") - sideCents("credit")) / 100;

  lines.forEach((line, index) => {
    if (line.isInput) return;
    if (isRestLine(line)) store(index, line, rest);
    else if (line.expr) store(index, line, evaluate(index));
  });

  // Lines whose amount stays are kept as they are, so their rows need not redraw.
  return lines.map((line, index) => (line.amountComputed === lineAmounts[index] ? line : { ...line, amountComputed: lineAmounts[index]! }));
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
  return { totalDebit: debit / 100, totalCredit: credit / 100, delta: Math.abs(debit - credit) / 100, balanced: debit > 0 && debit === credit };
}

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

export type QuickPayloadResult = { ok: true; payload: EntryPayload } | { ok: false; reason: "label" | "empty" | "unbalanced" };

export function buildQuickEntryPayload(entry: QuickEntry, templates: readonly EntryTemplate[]): QuickPayloadResult {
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
