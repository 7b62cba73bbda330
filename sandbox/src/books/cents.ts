// Amounts are summed in integer centimes and answered as numbers of dinars. An amount becomes
// centimes from its shortest decimal form, rounded to the cent with halves away from zero
// (1.005 → 101, -2.505 → -251), never through the binary fraction that `amount * 100` would round.
export function cents(amount: number): number {
  if (!Number.isFinite(amount)) return 0;
  const [mantissa = "0", exponent = "0"] = String(Math.abs(amount)).split("e");
  const [whole = "", fraction = ""] = mantissa.split(".");
  const digits = whole + fraction;
  // Where the decimal point falls in `digits` once the amount is counted in centimes.
  const point = whole.length + Number(exponent) + 2;
  const head = point <= 0 ? "0" : digits.padEnd(point, "0").slice(0, point);
  const rest = point <= 0 ? "0".repeat(-point) + digits : digits.slice(point);
  const magnitude = Number(head) + (Number(rest[0] ?? "0") >= 5 ? 1 : 0);
  return amount < 0 ? -magnitude || 0 : magnitude;
}

export const dinars = (centimes: number): number => centimes / 100;
