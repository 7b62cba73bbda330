// A test hook's one-shot failure for the next request with this method and path: it answers the
// status (with `error` as its message when given), or, given a body, answers 200 with that body (an answer of the wrong shape); or, with an
// effect, the route runs and its answer is lost ("lose_answer": the change is applied and kept,
// then the answer is cut after its status line), or the request gets no answer until the test
// releases it ("hold"; the route then runs as usual; a reset drops it unanswered); or the route
// does not run and the answer never ends ("flood": rows past any client's size bound, as fast as
// it reads them, in chunks of some 64 KB or, with `chunk: "row"`, of one row each; "drip": a row
// now and then, past any time bound).
import type { EndlessKind, FloodChunk } from "./http/endlessAnswer.js";
import { badRequest } from "./http/errors.js";

export type FailEffect = "lose_answer" | "hold" | EndlessKind;

export type FailRule =
  | { method: string; path: string; status: number; /** What a 200 answers instead of the route's own answer. */ body?: unknown; /** A failure's message. */ error?: string }
  | { method: string; path: string; effect: FailEffect; /** Only for "flood". */ chunk?: FloodChunk };

export interface InjectedAnswer {
  status: number;
  json: unknown;
}

export type Injection =
  | { kind: "answer"; answer: InjectedAnswer }
  | { kind: "lose_answer" }
  /** True when the test releases held requests; false when a reset drops them. */
  | { kind: "hold"; released: Promise<boolean> }
  | { kind: "endless"; endless: EndlessKind; chunk: FloodChunk };

const EFFECTS: readonly unknown[] = ["lose_answer", "hold", "flood", "drip"] satisfies FailEffect[];

export function readFailRule(value: unknown): FailRule {
  const rule = value as Partial<{ method: unknown; path: unknown; status: unknown; body: unknown; error: unknown; effect: unknown; chunk: unknown }> | null;
  const isFailure = (status: unknown) => Number.isInteger(status) && (status as number) >= 400 && (status as number) <= 599;
  if (typeof rule !== "object" || rule === null || typeof rule.method !== "string" || typeof rule.path !== "string") throw refused();
  const target = { method: rule.method.toUpperCase(), path: rule.path };
  if (rule.effect !== undefined) {
    if (!EFFECTS.includes(rule.effect) || rule.status !== undefined || rule.body !== undefined || rule.error !== undefined) throw refused();
    if (rule.chunk === undefined) return { ...target, effect: rule.effect as FailEffect };
    if (rule.effect !== "flood" || (rule.chunk !== "row" && rule.chunk !== "64k")) throw refused();
    return { ...target, effect: "flood", chunk: rule.chunk };
  }
  if (rule.chunk !== undefined) throw refused();
  if (rule.error !== undefined) {
    if (typeof rule.error !== "string" || rule.body !== undefined || !isFailure(rule.status)) throw refused();
    return { ...target, status: rule.status as number, error: rule.error };
  }
  if (!(rule.body === undefined ? isFailure(rule.status) : rule.status === 200)) throw refused();
  const read = { ...target, status: rule.status as number };
  return rule.body === undefined ? read : { ...read, body: rule.body };
}

function refused() {
  return badRequest(
    "fail_next must be {method, path, status} with a 4xx or 5xx status (and an optional error text), {method, path, status: 200, body}, or {method, path, effect: \"lose_answer\" | \"hold\" | \"flood\" | \"drip\"} (a flood with chunk: \"64k\" | \"row\")",
  );
}

export class FailNext {
  private rule: FailRule | null = null;
  private held: ((go: boolean) => void)[] = [];

  set(rule: FailRule): void {
    this.rule = rule;
  }

  /** Forgets the rule and drops every held request: none runs on the state a reset puts back. */
  clear(): void {
    this.rule = null;
    this.settle(false);
  }

  /** Lets the held requests go on to their routes; answers how many there were. */
  release(): number {
    return this.settle(true);
  }

  private settle(go: boolean): number {
    const held = this.held;
    this.held = [];
    for (const settle of held) settle(go);
    return held.length;
  }

  /** What to do with this request when it is the one to fail; the rule is then used up. */
  take(method: string, path: string): Injection | null {
    const rule = this.rule;
    if (!rule || rule.method !== method.toUpperCase() || rule.path !== path) return null;
    this.rule = null;
    if ("effect" in rule) {
      if (rule.effect === "lose_answer") return { kind: "lose_answer" };
      if (rule.effect === "flood" || rule.effect === "drip") return { kind: "endless", endless: rule.effect, chunk: rule.chunk ?? "64k" };
      return { kind: "hold", released: new Promise<boolean>((resolve) => this.held.push(resolve)) };
    }
    return { kind: "answer", answer: { status: rule.status, json: "body" in rule ? rule.body : { error: rule.error ?? `Injected failure (${rule.status})` } } };
  }
}
