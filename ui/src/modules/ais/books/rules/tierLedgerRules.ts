// One third party's ledger: ordered movements with a running balance, months and accounts touched.
import type { TierLedgerMovement } from "../../stores";
import { toCents } from "./money";

export interface TierMovement extends TierLedgerMovement {
  /** Running balance in centimes after this movement. */
  balance: number;
}

export interface TierMonth {
  key: string;
  movements: TierMovement[];
  debit: number;
  credit: number;
}

export interface AccountCard {
  num: string;
  name: string;
  debit: number;
  credit: number;
  count: number;
}

export interface TierLedgerView {
  movements: TierMovement[];
  months: TierMonth[];
  cards: AccountCard[];
  accountCount: number;
  debit: number;
  credit: number;
  balance: number;
}

// Plain text order, not numeric: e-102 comes before e-11.
const byText = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

export function deriveTierLedger(list: readonly TierLedgerMovement[]): TierLedgerView {
  let running = 0;
  const movements = [...list]
    .sort((a, b) => byText(a.date, b.date) || byText(String(a.entry_id), String(b.entry_id)))
    .map((m) => {
      running += toCents(m.debit) - toCents(m.credit);
      return { ...m, balance: running };
    });
  const months = new Map<string, TierMonth>();
  const cards = new Map<string, AccountCard>();
  let debit = 0;
  let credit = 0;
  for (const m of movements) {
    const d = toCents(m.debit);
    const c = toCents(m.credit);
    debit += d;
    credit += c;
    const key = m.date.slice(0, 7);
    const month = months.get(key) ?? { key, movements: [], debit: 0, credit: 0 };
    month.movements.push(m);
    month.debit += d;
    month.credit += c;
    months.set(key, month);
    const card = cards.get(m.account_num) ?? { num: m.account_num, name: m.account_name, debit: 0, credit: 0, count: 0 };
    card.debit += d;
    card.credit += c;
    card.count += 1;
    cards.set(m.account_num, card);
  }
  return {
    movements,
    months: [...months.values()].sort((a, b) => byText(a.key, b.key)),
    cards: [...cards.values()].sort((a, b) => b.debit + b.credit - (a.debit + a.credit)).slice(0, 4),
    accountCount: cards.size,
    debit,
    credit,
    balance: debit - credit,
  };
}
