// The ledger of one account over a period, as a pure function of the company's books.
import type { Books, Entry } from "../data/types.js";
import { cents, dinars } from "./cents.js";
import type { Period } from "./trialBalance.js";

export interface LedgerMovement {
  date: string;
  entry_id: string;
  entry_ref: string | null;
  entry_label: string | null;
  line_label: string | null;
  tier_id: string | null;
  tier_name: string | null;
  tier_ref_code: string | null;
  counterparts: { num: string }[];
  debit: number;
  credit: number;
  running_balance: number;
}

export interface AccountLedger {
  account_num: string;
  account_name: string;
  opening_balance: number;
  total_debit: number;
  total_credit: number;
  closing_balance: number;
  movement_count: number;
  movements: LedgerMovement[];
}

/** Entries in date order, then by id (numerically when both ids are numbers). */
export function byDateThenEntry(a: Entry, b: Entry): number {
  if (a.date !== b.date) return a.date < b.date ? -1 : 1;
  const na = Number(a.id);
  const nb = Number(b.id);
  if (Number.isFinite(na) && Number.isFinite(nb) && na !== nb) return na - nb;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/** Lines on exactly `num`; the opening is the balance of the lines dated before `from`. */
export function accountLedger(books: Books, num: string, { from, to }: Period): AccountLedger {
  const tiers = new Map(books.tiers.map((t) => [t.id, t]));
  let opening = 0;
  let debit = 0;
  let credit = 0;
  let balance = 0;
  const movements: LedgerMovement[] = [];
  for (const entry of [...books.entries].sort(byDateThenEntry)) {
    if (to && entry.date > to) continue;
    const before = Boolean(from) && entry.date < from!;
    entry.lines.forEach((line) => {
      if (line.account_num !== num) return;
      const d = cents(line.debit);
      const c = cents(line.credit);
      if (before) {
        opening += d - c;
        return;
      }
      if (movements.length === 0) balance = opening;
      debit += d;
      credit += c;
      balance += d - c;
      const tier = line.tier_id ? tiers.get(line.tier_id) : undefined;
      const others = [...new Set(entry.lines.map((l) => l.account_num).filter((n) => n !== num))];
      movements.push({
        date: entry.date,
        entry_id: entry.id,
        entry_ref: entry.ref_code,
        entry_label: entry.label || null,
        line_label: line.label,
        tier_id: line.tier_id,
        tier_name: tier?.name ?? null,
        tier_ref_code: tier?.ref_code ?? null,
        counterparts: others.map((n) => ({ num: n })),
        debit: dinars(d),
        credit: dinars(c),
        running_balance: dinars(balance),
      });
    });
  }
  return {
    account_num: num,
    account_name: books.accounts.find((a) => a.num === num)?.name ?? "",
    opening_balance: dinars(opening),
    total_debit: dinars(debit),
    total_credit: dinars(credit),
    closing_balance: dinars(opening + debit - credit),
    movement_count: movements.length,
    movements,
  };
}
