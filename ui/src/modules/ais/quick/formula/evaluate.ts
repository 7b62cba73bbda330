// Template formulas: references to other lines' amounts, the company's variables and the built-in
// rates, and the trial-balance functions are replaced by numbers, and the arithmetic left is read
// by our own parser. A name left over is no variable the company has: the formula says so.
import { centsToAmount, MAX_CENTS } from "../../../../kit/money";
import { parseArithmetic } from "./parser";
import { roundToCents } from "./rational";
import { DEFAULT_VARIABLES, TEMPLATE_FUNCTIONS } from "./variables";
import type { TrialBalanceRowValues } from "./variables";

/** A value as text: the shortest form that reads back as the same number. */
const written = (value: number) => String(value);

const escape = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

/** The names a formula may use with their values, compiled once per list of variables. */
export interface FormulaVariables {
  readonly replacements: readonly { pattern: RegExp; value: string }[];
}

export interface NamedValue {
  name: string;
  value: number;
}

/** The built-in rates, then the company's own variables (a company value wins over a built-in of the same name). */
export function formulaVariables(company: readonly NamedValue[] = []): FormulaVariables {
  const values = new Map<string, number>();
  for (const [name, value] of Object.entries(DEFAULT_VARIABLES)) values.set(name.toLowerCase(), value);
  for (const { name, value } of company) if (name && Number.isFinite(value)) values.set(name.toLowerCase(), value);
  const replacements = [...values.entries()]
    .sort(([a], [b]) => b.length - a.length)
    .map(([name, value]) => ({ pattern: new RegExp(escape(name), "gi"), value: written(value) }));
  return { replacements };
}

export const BUILT_IN_VARIABLES = formulaVariables();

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

export interface FormulaValue {
  value: number;
  /** Names the formula uses that are no variable, reference or function; the value is then 0. */
  unknownNames: readonly string[];
  /** The result is beyond the amounts held to the cent; the value is then 0. */
  tooLarge: boolean;
}

// Numbers are read first so an exponent ("1e3") is no name; "@rest" is the rest marker, not a name.
const WORDS = /(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?|(@?)([A-Za-z_][A-Za-z0-9_]*)/g;

function namesLeft(text: string): string[] {
  const names: string[] = [];
  for (const [, marker, name] of text.matchAll(WORDS)) if (name && !marker && !names.includes(name)) names.push(name);
  return names;
}

export function evaluateFormula(
  text: string,
  amounts: AmountsByAccount,
  lineAmounts: readonly number[] = [],
  variables: FormulaVariables = BUILT_IN_VARIABLES,
): FormulaValue {
  const zero = { value: 0, unknownNames: [], tooLarge: false };
  if (!text || !text.trim()) return zero;
  let result = text.replace(/Amt\((\d+)\)/gi, (_ref, account: string) =>
    written(Object.prototype.hasOwnProperty.call(amounts, account) ? amounts[account]! : 0),
  );
  result = result.replace(/line\[(\d+)\]\.amount/gi, (_ref, index: string) => written(lineAmounts[Number(index)] ?? 0));
  // Names are looked for where the variables are blanked out, so a name's own digits stay its own.
  let blanked = result;
  for (const { pattern, value } of variables.replacements) {
    result = result.replace(pattern, value);
    blanked = blanked.replace(pattern, "#");
  }
  const unknownNames = namesLeft(blanked);
  if (unknownNames.length > 0) return { ...zero, unknownNames };
  const value = parseArithmetic(result);
  if (value === null) return zero;
  const cents = roundToCents(value);
  if (cents > BigInt(MAX_CENTS) || cents < -BigInt(MAX_CENTS)) return { ...zero, tooLarge: true };
  return { ...zero, value: centsToAmount(Number(cents)) };
}

export function evaluateExpression(
  text: string,
  amounts: AmountsByAccount,
  lineAmounts: readonly number[] = [],
  variables: FormulaVariables = BUILT_IN_VARIABLES,
): number {
  return evaluateFormula(text, amounts, lineAmounts, variables).value;
}
