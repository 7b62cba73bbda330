// How a stored third party, account or fiscal year is recognised as a create's own when that
// create's answer was lost: what it was sent with (its key and names), who made it and when as far
// as the server says, and the line that names it to the user.
import { sameJson, type RecordRules } from "../../../../shell/api";
import { formatDate } from "../../../../kit/dates";
import type { Account, AccountCreateBody, FiscalYear, FiscalYearBody, Tier, TierCreateBody } from "../../stores";

const trimmed = (text: string | null | undefined) => (text ?? "").trim();

export const tierRecords: RecordRules<TierCreateBody, Tier> = {
  subject: "tier",
  sameAsSent: (tier, sent) => tier.tier_type_id === sent.tier_type_id && tier.ref_code === sent.ref_code && trimmed(tier.name) === trimmed(sent.name),
  sameBody: sameJson,
  markOf: (tier) => ({ id: tier.id, at: tier.created_at }),
  named: (tier) => `${tier.ref_code} · ${trimmed(tier.name)}`,
};

// An account's number is its identity; the server says neither who made it nor when.
export const accountRecords: RecordRules<AccountCreateBody, Account> = {
  subject: "account",
  sameAsSent: (account, sent) => account.num === sent.num && trimmed(account.name) === trimmed(sent.name),
  sameBody: sameJson,
  markOf: (account) => ({ id: account.num }),
  named: (account) => `${account.num} · ${trimmed(account.name)}`,
};

export const fiscalYearRecords: RecordRules<FiscalYearBody, FiscalYear> = {
  subject: "fiscalYear",
  sameAsSent: (year, sent) => year.year === sent.year && year.start_date === sent.start_date && year.end_date === sent.end_date,
  sameBody: sameJson,
  markOf: (year) => ({ id: year.id }),
  named: (year) => `${year.year} (${formatDate(year.start_date)} – ${formatDate(year.end_date)})`,
};
