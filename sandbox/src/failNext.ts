// A test hook's one-shot failure: the next request with this method and path answers the status.
import { badRequest } from "./http/errors.js";

export interface FailRule {
  method: string;
  path: string;
  status: number;
}

export function readFailRule(value: unknown): FailRule {
  const rule = value as Partial<FailRule> | null;
  if (
    typeof rule !== "object" ||
    rule === null ||
    typeof rule.method !== "string" ||
    typeof rule.path !== "string" ||
    !Number.isInteger(rule.status) ||
    (rule.status as number) < 400 ||
    (rule.status as number) > 599
  ) {
    throw badRequest("fail_next must be {method, path, status} with a 4xx or 5xx status");
  }
  return { method: rule.method.toUpperCase(), path: rule.path, status: rule.status as number };
}

export class FailNext {
  private rule: FailRule | null = null;

  set(rule: FailRule): void {
    this.rule = rule;
  }

  clear(): void {
    this.rule = null;
  }

  /** The status to answer when this request is the one to fail; the rule is then used up. */
  take(method: string, path: string): number | null {
    const rule = this.rule;
    if (!rule || rule.method !== method.toUpperCase() || rule.path !== path) return null;
    this.rule = null;
    return rule.status;
  }
}
