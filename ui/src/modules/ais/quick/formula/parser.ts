// Reads an arithmetic formula: numbers, + - * /, unary signs and parentheses. A tokenizer and a
// recursive-descent parser; any fault gives null, never an exception, and nothing is ever run.

type Token = { kind: "number"; value: number } | { kind: "op"; op: "+" | "-" | "*" | "/" | "(" | ")" };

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
    if (!match) return null;
    tokens.push({ kind: "number", value: Number(match[0]) });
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

  whole(): number | null {
    const value = this.expression(0);
    return value !== null && this.at === this.tokens.length ? value : null;
  }

  private expression(depth: number): number | null {
    let value = this.term(depth);
    while (value !== null && (this.peekOp() === "+" || this.peekOp() === "-")) {
      const op = this.peekOp();
      this.at++;
      const right = this.term(depth);
      if (right === null) return null;
      value = op === "+" ? value + right : value - right;
    }
    return value;
  }

  private term(depth: number): number | null {
    let value = this.factor(depth);
    while (value !== null && (this.peekOp() === "*" || this.peekOp() === "/")) {
      const op = this.peekOp();
      this.at++;
      const right = this.factor(depth);
      if (right === null) return null;
      value = op === "*" ? value * right : value / right;
    }
    return value;
  }

  private factor(depth: number): number | null {
    if (depth > MAX_DEPTH) return null;
    const op = this.peekOp();
    if (op === "+" || op === "-") {
      this.at++;
      const value = this.factor(depth + 1);
      return value === null ? null : op === "-" ? -value : value;
    }
    return this.primary(depth);
  }

  private primary(depth: number): number | null {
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

/** The value of an arithmetic text, or null when it is not one. */
export function parseArithmetic(text: string): number | null {
  const tokens = tokenize(text);
  if (!tokens || tokens.length === 0) return null;
  return new Parser(tokens).whole();
}
