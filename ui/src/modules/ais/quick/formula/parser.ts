// Reads an arithmetic formula: numbers, + - * /, unary signs and parentheses. A tokenizer and a
// recursive-descent parser computing in exact fractions; any fault gives null, never an exception,
// and nothing is ever run.
import { add, decimalRational, divide, multiply, negate, subtract } from "./rational";
import type { Rational } from "./rational";

type Token = { kind: "number"; value: Rational } | { kind: "op"; op: "+" | "-" | "*" | "/" | "(" | ")" };

// Sticky: read at the tokenizer's place in the text, with no copy of the rest.
const NUMBER = /(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?/y;
const SPACE = /\s/;
const MAX_DEPTH = 200;

function tokenize(text: string): Token[] | null {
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
    if (!match || !value) return null;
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

  whole(): Rational | null {
    const value = this.expression(0);
    return value !== null && this.at === this.tokens.length ? value : null;
  }

  private expression(depth: number): Rational | null {
    let value = this.term(depth);
    while (value !== null && (this.peekOp() === "+" || this.peekOp() === "-")) {
      const op = this.peekOp();
      this.at++;
      const right = this.term(depth);
      if (right === null) return null;
      value = op === "+" ? add(value, right) : subtract(value, right);
    }
    return value;
  }

  private term(depth: number): Rational | null {
    let value = this.factor(depth);
    while (value !== null && (this.peekOp() === "*" || this.peekOp() === "/")) {
      const op = this.peekOp();
      this.at++;
      const right = this.factor(depth);
      if (right === null) return null;
      value = op === "*" ? multiply(value, right) : divide(value, right);
    }
    return value;
  }

  private factor(depth: number): Rational | null {
    if (depth > MAX_DEPTH) return null;
    const op = this.peekOp();
    if (op === "+" || op === "-") {
      this.at++;
      const value = this.factor(depth + 1);
      return value === null ? null : op === "-" ? negate(value) : value;
    }
    return this.primary(depth);
  }

  private primary(depth: number): Rational | null {
    const token = this.tokens[this.at];
    if (!token) return null;
    if (token.kind === "number") {
      this.at++;
      return token.value;
    }
    if (token.op !== "(") return null;
    this.at++;
    const value = this.expression(depth + 1);
    if (value === null || this.peekOp() !== ")") return null;
    this.at++;
    return value;
  }
}

/** The exact value of an arithmetic text, or null when it is not one (or divides by zero, or leaves every amount's reach). */
export function parseArithmetic(text: string): Rational | null {
  const tokens = tokenize(text);
  if (!tokens || tokens.length === 0) return null;
  return new Parser(tokens).whole();
}
