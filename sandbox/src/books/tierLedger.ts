// Balances and movements of third parties over a period.
import type { Books } from "../data/types.js";
import { cents, dinars } from "./cents.js";
import { inPeriod, type Period } from "./trialBalance.js";

export interface TierLedgerSummaryRow {
  tier_id: string;
  ref_code: string;
  name: string;
  tier_type_id: string | null;
  total_debit: number;
  total_credit: number;
  solde_debit: number;
  solde_credit: number;
}

export interface TierMovement {
  date: string;
  entry_ref: string | null;
  label: string | null;
  account_num: string;
  account_name: string | null;
  debit: number;
  credit: number;
  running_balance: number;
}

export interface TierLedgerDetail {
  tier_id: string;
  tier_type: string;
  movement_count: number;
  closing_balance: number;
  movements: TierMovement[];
}

interface RawMovement {
  date: string;
  entryId: string;
  entry_ref: string | null;
  label: string | null;
  account_num: string;
  debit: number;
  credit: number;
}

function movementsOf(books: Books, tierId: string, period: Period): RawMovement[] {
  const out: RawMovement[] = [];
  for (const entry of books.entries) {
    if (!inPeriod(entry.date, period)) continue;
    for (const line of entry.lines) {
      if (line.tier_id !== tierId) continue;
      out.push({
        date: entry.date,
        entryId: entry.id,
        entry_ref: entry.ref_code,
        label: line.label ?? entry.label,
        account_num: line.account_num,
        debit: cents(line.debit),
        credit: cents(line.credit),
      });
    }
  }
  return out.sort((a, b) => a.date.localeCompare(b.date) || Number(a.entryId) - Number(b.entryId));
}

export function tierLedgerSummary(books: Books, period: Period): TierLedgerSummaryRow[] {
  return books.tiers.flatMap((tier) => {
    const moves = movementsOf(books, tier.id, period);
    if (moves.length === 0) return [];
    const debit = moves.reduce((s, m) => s + m.debit, 0);
    const credit = moves.reduce((s, m) => s + m.credit, 0);
    return [
      {
        tier_id: tier.id,
        ref_code: tier.ref_code,
        name: tier.name,
        tier_type_id: tier.tier_type_id,
        total_debit: dinars(debit),
        total_credit: dinars(credit),
        solde_debit: dinars(Math.max(0, debit - credit)),
        solde_credit: dinars(Math.max(0, credit - debit)),
      },
    ];
  });
}

/** Null for a third party the company does not have. */
export function tierLedgerDetail(books: Books, tierId: string, period: Period): TierLedgerDetail | null {
  const tier = books.tiers.find((t) => t.id === tierId);
  if (!tier) return null;
  const names = new Map(books.accounts.map((a) => [a.num, a.name]));
  let balance = 0;
  const movements = movementsOf(books, tier.id, period).map((m): TierMovement => {
    balance += m.debit - m.credit;
    return {
      date: m.date,
      entry_ref: m.entry_ref,
      label: m.label,
      account_num: m.account_num,
      account_name: names.get(m.account_num) ?? null,
      debit: dinars(m.debit),
      credit: dinars(m.credit),
      running_balance: dinars(balance),
    };
  });
  return {
    tier_id: tier.id,
    tier_type: books.tier_types.find((t) => t.id === tier.tier_type_id)?.name ?? "",
    movement_count: movements.length,
    closing_balance: dinars(balance),
    movements,
  };
}
