// Seeded random inputs for the property loops: the same seed gives the same cases, so a finding
// can be replayed from the seed and the case number the failure message names.

export type Random = () => number;

/** mulberry32: small, fast and good enough to pick cases. */
export function seeded(seed: number): Random {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const pick = <T>(random: Random, items: readonly T[]): T => items[Math.floor(random() * items.length)]!;

const STRINGS = ["", "0", "-1", "1e309", "12,50", "1 234,56", "NaN", "__proto__", "constructor", "prototype", "toString", "<script>", "é", "\u0000", "\ud800", "٣٤٥", "x".repeat(300)];
const KEYS = ["id", "name", "title", "accounts", "docs", "clients", "token", "companyId", "baseUrl", "currentId", "mimeType", "thumb", "total_debit", "solde_credit", "tags", "fields", "__proto__", "constructor", "sizeMode", "width"];

/** Any JSON value, nested at most `depth` levels, leaning on the keys and texts readers look at. */
export function jsonValue(random: Random, depth = 4): unknown {
  const roll = random();
  if (depth <= 0 || roll < 0.3) {
    return pick(random, [null, true, false, 0, -0, 1, -1, 0.1, 1.005, 2 ** 53, -(2 ** 31), 1e308, pick(random, STRINGS), String(Math.floor(random() * 1e6))]);
  }
  if (roll < 0.55) return Array.from({ length: Math.floor(random() * 5) }, () => jsonValue(random, depth - 1));
  const object: Record<string, unknown> = {};
  for (let n = Math.floor(random() * 6); n > 0; n--) object[pick(random, KEYS)] = jsonValue(random, depth - 1);
  // A JSON text with "__proto__" as a key makes an own property, as JSON.parse does.
  return JSON.parse(JSON.stringify(object));
}

/** A copy of `bytes` with a few random flips, cuts or repeated slices. */
export function mutated(random: Random, bytes: Uint8Array): Uint8Array {
  let out: Uint8Array = bytes.slice();
  for (let n = 1 + Math.floor(random() * 4); n > 0; n--) {
    const at = Math.floor(random() * out.length);
    const kind = random();
    if (kind < 0.5) out[at] = Math.floor(random() * 256);
    else if (kind < 0.7) out = out.slice(0, at);
    else if (kind < 0.85) out = concat(out.subarray(0, at), out.subarray(at, at + Math.floor(random() * 64)), out.subarray(at));
    else out = concat(out.subarray(0, at), out.subarray(at + Math.floor(random() * 64)));
    if (out.length === 0) return out;
  }
  return out;
}

function concat(...parts: Uint8Array[]): Uint8Array {
  const whole = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) whole.set(part, (at += part.length) - part.length);
  return whole;
}

/** Runs `check` on cases until `count` cases or `budgetMs` have passed; a failure names its case. */
export async function forCases(seed: number, count: number, budgetMs: number, check: (random: Random, index: number) => void | Promise<void>): Promise<number> {
  const random = seeded(seed);
  const end = Date.now() + budgetMs;
  let index = 0;
  for (; index < count && Date.now() < end; index++) {
    try {
      await check(random, index);
    } catch (error) {
      throw new Error(`seed ${seed}, case ${index}: ${error instanceof Error ? error.stack : String(error)}`, { cause: error });
    }
  }
  return index;
}
