// Template formulas: references to other lines' amounts, the company's variables and the built-in
// rates, and the trial-balance functions are replaced by numbers, and the arithmetic left is read
// by our own parser. A name left over is no variable the company has: the formula says so.
import { centsToAmount, MAX_CENTS } from "../../../../kit/money";
import { parseArithmetic } from "./parser";
import { hasNoValue, roundToCents } from "./rational";
import type { NoValue } from "./rational";
import { DEFAULT_VARIABLES, TEMPLATE_FUNCTIONS } from "./variables";
import type { TrialBalanceRowValues } from "./variables";

/** A value as text: the shortest form that reads back as the same number. */
const written = (value: number) => String(value);

const escape = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

/** The names a formula may use with their values, compiled once per list of variables, and the accounts it may name. */
export interface FormulaVariables {
  readonly replacements: readonly { pattern: RegExp; value: string }[];
  /** The company's chart of accounts; null while none is known, and then any account may be named. */
  readonly chart: ReadonlySet<string> | null;
}

export interface NamedValue {
  name: string;
  value: number;
}

/** The built-in rates, then the company's own variables (a company value wins over a built-in of the same name), and the chart's account numbers. */
export function formulaVariables(company: readonly NamedValue[] = [], chart: readonly string[] = []): FormulaVariables {
  const values = new Map<string, number>();
  for (const [name, value] of Object.entries(DEFAULT_VARIABLES)) values.set(name.toLowerCase(), value);
  for (const { name, value } of company) if (name && Number.isFinite(value)) values.set(name.toLowerCase(), value);
  const replacements = [...values.entries()]
    .sort(([a], [b]) => b.length - a.length)
    // A whole name only: a variable "e" is no part of the number "1e3", "tva" none of "_tva19".
    .map(([name, value]) => ({ pattern: new RegExp(`(?<![A-Za-z0-9_.])${escape(name)}(?![A-Za-z0-9_])`, "gi"), value: written(value) }));
  return { replacements, chart: chartOf(chart) };
}

/** The chart's account numbers as formulas check them: null for an empty chart, which is one not yet known. */
export const chartOf = (accounts: readonly string[]): ReadonlySet<string> | null => (accounts.length > 0 ? new Set(accounts) : null);

export const BUILT_IN_VARIABLES = formulaVariables();

const FUNCTIONS = TEMPLATE_FUNCTIONS.map((fn) => ({ ...fn, pattern: new RegExp(`${escape(fn.name)}\\(([^)]+)\\)`, "g") }));
const AMOUNT_OF = /Amt\((\d+)\)/gi;

/** The account a trial-balance function is called on: its first argument. */
const calledOn = (args: string) => args.split(",")[0]!.trim();

export function applyTemplateFunctions(text: string, rows: readonly TrialBalanceRowValues[]): string {
  let result = text;
  for (const fn of FUNCTIONS) {
    result = result.replace(fn.pattern, (_call, args: string) => {
      const account = calledOn(args);
      const row = rows.find((candidate) => candidate.account_num === account);
      return written(row ? fn.value(row) : 0);
    });
  }
  return result;
}

/** The first account a formula names (an amount's or a trial-balance function's) that the chart lacks; none while no chart is known. */
export function unknownAccount(text: string, chart: ReadonlySet<string> | null): string | undefined {
  if (!chart) return undefined;
  const named = [...text.matchAll(AMOUNT_OF)].map((match) => match[1]!);
  for (const fn of FUNCTIONS) for (const [, args] of text.matchAll(fn.pattern)) named.push(calledOn(args!));
  return named.find((account) => !chart.has(account));
}

export type AmountsByAccount = Readonly<Record<string, number>>;

export interface FormulaValue {
  value: number;
  /** Names the formula uses that are no variable, reference or function; the value is then 0. */
  unknownNames: readonly string[];
  /**
   * Why the formula has no value, which is then 0: a step beyond the amounts held to the cent
   * ("tooLarge"), or no arithmetic or a division by zero ("notComputed").
   */
  fault: NoValue["fault"] | null;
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
  const zero: FormulaValue = { value: 0, unknownNames: [], fault: null };
  if (!text || !text.trim()) return zero;
  let result = text.replace(AMOUNT_OF, (_ref, account: string) =>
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
  if (hasNoValue(value)) return { ...zero, fault: value.fault };
  const cents = roundToCents(value);
  if (cents > BigInt(MAX_CENTS) || cents < -BigInt(MAX_CENTS)) return { ...zero, fault: "tooLarge" };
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
