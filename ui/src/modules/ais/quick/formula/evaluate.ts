// Template formulas: references to other lines' amounts, the built-in rates and the trial-balance
// functions are replaced by numbers, and the arithmetic left is read by our own parser.
import { numberToCents } from "../../shared/money";
import { parseArithmetic } from "./parser";
import { DEFAULT_VARIABLES, TEMPLATE_FUNCTIONS } from "./variables";
import type { TrialBalanceRowValues } from "./variables";

/** A value as text: the shortest form that reads back as the same number. */
const written = (value: number) => String(value);

const escape = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// Built once: a quick entry evaluates every line's formula on each keystroke.
const VARIABLES = Object.keys(DEFAULT_VARIABLES)
  .sort((a, b) => b.length - a.length)
  .map((name) => ({ pattern: new RegExp(escape(name), "gi"), value: written(DEFAULT_VARIABLES[name]!) }));
const FUNCTIONS = TEMPLATE_FUNCTIONS.map((fn) => ({ ...fn, pattern: new RegExp(`${escape(fn.name)}\\(([^)]+)\\)`, "g") }));

export function applyTemplateFunctions(text: string, rows: readonly TrialBalanceRowValues[]): string {
  let result = text;
  for (const fn of FUNCTIONS) {
    result = result.replace(fn.pattern, (_call, args: string) => {
      const account = args.split(",")[0]!.trim();
      const row = rows.find((candidate) => candidate.account_num === account);
      return written(row ? fn.value(row) : 0);
    });
  }
  return result;
}

export type AmountsByAccount = Readonly<Record<string, number>>;

export function evaluateExpression(text: string, amounts: AmountsByAccount, lineAmounts: readonly number[] = []): number {
  if (!text || !text.trim()) return 0;
  let result = text.replace(/Amt\((\d+)\)/gi, (_ref, account: string) =>
    written(Object.prototype.hasOwnProperty.call(amounts, account) ? amounts[account]! : 0),
  );
  result = result.replace(/line\[(\d+)\]\.amount/gi, (_ref, index: string) => written(lineAmounts[Number(index)] ?? 0));
  for (const { pattern, value } of VARIABLES) result = result.replace(pattern, value);
  const value = parseArithmetic(result);
  if (value === null || !Number.isFinite(value)) return 0;
  return numberToCents(value) / 100;
}
