// Whether a server's answer has the shape a page reads. A page that draws whatever came back
// breaks on the first answer of the wrong shape (a list that is a text, a missing record), and
// keeps breaking while that answer sits in its cells; so every reader checks the answer first
// and a wrong shape is a failed load, never a value written for the page to draw.

/** The message a page shows for an answer of the wrong shape, until a window gives its own language's. */
export const UNREADABLE_ANSWER = "The server's answer could not be read";

let unreadableText = () => UNREADABLE_ANSWER;

/** Gives the message in the window's language: the client that makes the window's requests sets it. */
export function tellUnreadableWith(text: () => string): void {
  unreadableText = text;
}

/** A failed load whose answer came but had the wrong shape; `detail` says where, for the console. */
export class UnreadableAnswer extends Error {
  constructor(readonly detail: string) {
    super(unreadableText());
    this.name = "UnreadableAnswer";
  }
}

export type Check<T> = (value: unknown) => value is T;

export const isString: Check<string> = (value): value is string => typeof value === "string";
export const isNumber: Check<number> = (value): value is number => typeof value === "number" && Number.isFinite(value);
export const isBoolean: Check<boolean> = (value): value is boolean => typeof value === "boolean";
/** Ids come as numbers from some servers and as texts from others. */
export const isId: Check<string | number> = (value): value is string | number => isString(value) || isNumber(value);
export const isRecord: Check<Record<string, unknown>> = (value): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** The value, or null, or left out. */
export function optional<T>(check: Check<T>): Check<T | null | undefined> {
  return (value): value is T | null | undefined => value === null || value === undefined || check(value);
}

export function listOf<T>(check: Check<T>): Check<T[]> {
  return (value): value is T[] => Array.isArray(value) && value.every(check);
}

/**
 * An object whose listed fields pass their checks. Only the fields the screens rely on are listed;
 * the others are taken as the server sends them.
 */
export function record<T>(fields: Partial<Record<keyof T, Check<unknown>>>): Check<T> {
  const checks = Object.entries(fields) as [string, Check<unknown>][];
  return (value): value is T => isRecord(value) && checks.every(([name, check]) => check(value[name]));
}

export type Reading<T> = { readonly ok: true; readonly value: T } | { readonly ok: false; readonly error: string };

/** The answer as a `what`, or why it is not one. */
export function check<T>(answer: unknown, shape: Check<T>, what: string): Reading<T> {
  return shape(answer) ? { ok: true, value: answer } : { ok: false, error: `${what}: ${describe(answer)} does not have the expected shape` };
}

/** The answer as a `what`; an answer of another shape throws `UnreadableAnswer`. */
export function readAnswer<T>(answer: unknown, shape: Check<T>, what: string): T {
  const reading = check(answer, shape, what);
  if (!reading.ok) throw new UnreadableAnswer(reading.error);
  return reading.value;
}

/** A list answered bare, or (with `field`) inside the answer's object under that name. */
export function readList<T>(answer: unknown, item: Check<T>, what: string, field?: string): T[] {
  const list = field === undefined ? answer : isRecord(answer) ? answer[field] : undefined;
  return readAnswer(list, listOf(item), field === undefined ? what : `${what}.${field}`);
}

function describe(value: unknown): string {
  if (value === null) return "null";
  if (Array.isArray(value)) return "a list";
  return typeof value === "object" ? "an object" : `a ${typeof value}`;
}
