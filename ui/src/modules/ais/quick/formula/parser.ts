// Reads an arithmetic formula: numbers, + - * /, unary signs and parentheses. A tokenizer and a
// recursive-descent parser computing in exact fractions; any fault gives a value's absence with its
// reason, never an exception, and nothing is ever run.
import { add, decimalRational, divide, hasNoValue, multiply, negate, NOT_COMPUTED, subtract } from "./rational";
import type { Computed, NoValue, Rational } from "./rational";

type Token = { kind: "number"; value: Rational } | { kind: "op"; op: "+" | "-" | "*" | "/" | "(" | ")" };

// Sticky: read at the tokenizer's place in the text, with no copy of the rest.
const NUMBER = /(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?/y;
const SPACE = /\s/;
const MAX_DEPTH = 200;

function tokenize(text: string): Token[] | NoValue {
  const tokens: Token[] = [];
  let at = 0;
  while (at < text.length) {
    const first = text[at]!;
    if (SPACE.test(first)) {
      at++;
      continue;
    }
    if ("+-*/()".includes(first)) {
      tokens.push({ kind: "op", op: first as "+" });
      at++;
      continue;
    }
    NUMBER.lastIndex = at;
    const match = NUMBER.exec(text);
    const value = match ? decimalRational(match[0]) : null;
    if (!match || !value) return NOT_COMPUTED;
    if (hasNoValue(value)) return value;
    tokens.push({ kind: "number", value });
    at += match[0].length;
  }
  return tokens;
}

class Parser {
  private at = 0;
  constructor(private readonly tokens: Token[]) {}

  private peekOp(): string | null {
    const token = this.tokens[this.at];
    return token?.kind === "op" ? token.op : null;
  }

  whole(): Computed {
    const value = this.expression(0);
    return hasNoValue(value) || this.at === this.tokens.length ? value : NOT_COMPUTED;
  }

  private expression(depth: number): Computed {
    let value = this.term(depth);
    while (!hasNoValue(value) && (this.peekOp() === "+" || this.peekOp() === "-")) {
      const op = this.peekOp();
      this.at++;
      const right = this.term(depth);
      if (hasNoValue(right)) return right;
      value = op === "+" ? add(value, right) : subtract(value, right);
    }
    return value;
  }

  private term(depth: number): Computed {
    let value = this.factor(depth);
    while (!hasNoValue(value) && (this.peekOp() === "*" || this.peekOp() === "/")) {
      const op = this.peekOp();
      this.at++;
      const right = this.factor(depth);
      if (hasNoValue(right)) return right;
      value = op === "*" ? multiply(value, right) : divide(value, right);
    }
    return value;
  }

  private factor(depth: number): Computed {
    if (depth > MAX_DEPTH) return NOT_COMPUTED;
    const op = this.peekOp();
    if (op === "+" || op === "-") {
      this.at++;
      const value = this.factor(depth + 1);
      return hasNoValue(value) || op === "+" ? value : negate(value);
    }
    return this.primary(depth);
  }

  private primary(depth: number): Computed {
    const token = this.tokens[this.at];
    if (!token) return NOT_COMPUTED;
    if (token.kind === "number") {
      this.at++;
      return token.value;
    }
    if (token.op !== "(") return NOT_COMPUTED;
    this.at++;
    const value = this.expression(depth + 1);
    if (hasNoValue(value)) return value;
    if (this.peekOp() !== ")") return NOT_COMPUTED;
    this.at++;
    return value;
  }
}

/**
 * The exact value of an arithmetic text, or why it has none: too large when a step leaves every
 * amount's reach, not computed when it is no arithmetic or divides by zero.
 */
export function parseArithmetic(text: string): Computed {
  const tokens = tokenize(text);
  if (!Array.isArray(tokens)) return tokens;
  return tokens.length === 0 ? NOT_COMPUTED : new Parser(tokens).whole();
}
