// A test hook's one-shot failure: the next request with this method and path answers the status,
// or, given a body, answers 200 with that body (an answer of the wrong shape).
import { badRequest } from "./http/errors.js";

export interface FailRule {
  method: string;
  path: string;
  status: number;
  /** What a 200 answers instead of the route's own answer. */
  body?: unknown;
}

export interface InjectedAnswer {
  status: number;
  json: unknown;
}

export function readFailRule(value: unknown): FailRule {
  const rule = value as Partial<FailRule> | null;
  const isFailure = (status: unknown) => Number.isInteger(status) && (status as number) >= 400 && (status as number) <= 599;
  if (
    typeof rule !== "object" ||
    rule === null ||
    typeof rule.method !== "string" ||
    typeof rule.path !== "string" ||
    !(rule.body === undefined ? isFailure(rule.status) : rule.status === 200)
  ) {
    throw badRequest("fail_next must be {method, path, status} with a 4xx or 5xx status, or {method, path, status: 200, body}");
  }
  const read: FailRule = { method: rule.method.toUpperCase(), path: rule.path, status: rule.status as number };
  return rule.body === undefined ? read : { ...read, body: rule.body };
}

export class FailNext {
  private rule: FailRule | null = null;

  set(rule: FailRule): void {
    this.rule = rule;
  }

  clear(): void {
    this.rule = null;
  }

  /** The answer to give when this request is the one to fail; the rule is then used up. */
  take(method: string, path: string): InjectedAnswer | null {
    const rule = this.rule;
    if (!rule || rule.method !== method.toUpperCase() || rule.path !== path) return null;
    this.rule = null;
    return { status: rule.status, json: "body" in rule ? rule.body : { error: `Injected failure (${rule.status})` } };
  }
}
