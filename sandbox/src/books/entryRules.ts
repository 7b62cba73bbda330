// Journal entries as the program lists and posts them: filtering, ordering, the listed shape and
// the checks a posted entry must pass. Pure functions over one company's books.
import { ENTRY_SOURCES, type Books, type Entry, type EntryLine, type EntrySource } from "../data/types.js";
import { dinars } from "./cents.js";

export interface EntryQuery {
  search: string;
  entryType: string;
  from: string;
  to: string;
}

export interface ListedLine extends EntryLine {
  id: string;
  account_name: string;
  tier_name: string;
}

export interface ListedEntry extends Omit<Entry, "lines"> {
  total_debit: number;
  total_credit: number;
  lines: ListedLine[];
}

/** Centimes of an amount that has at most two decimals; null otherwise. */
export function exactCents(amount: number): number | null {
  if (!Number.isFinite(amount)) return null;
  const cents = Math.round(amount * 100);
  return Math.abs(cents - amount * 100) < 1e-6 ? cents : null;
}

const centsOf = (amount: number) => exactCents(amount) ?? Math.round(amount * 100);

function searchAmount(text: string): number | null {
  const normalised = text.replace(/[\s\u202f\u00a0]/g, "").replace(",", ".");
  if (!/^-?(\d+(\.\d*)?|\.\d+)$/.test(normalised)) return null;
  return Math.round(Number(normalised) * 100);
}

export function present(books: Books, entry: Entry): ListedEntry {
  const names = new Map(books.accounts.map((account) => [account.num, account.name]));
  const tiers = new Map(books.tiers.map((tier) => [tier.id, tier.name]));
  const lines = entry.lines.map((line, index) => ({
    ...line,
    id: `${entry.id}-${index + 1}`,
    account_name: names.get(line.account_num) ?? "",
    tier_name: (line.tier_id && tiers.get(line.tier_id)) || "",
    label: line.label ?? "",
  }));
  const total = (side: "debit" | "credit") => dinars(entry.lines.reduce((sum, line) => sum + centsOf(line[side]), 0));
  return { ...entry, dms_refs: entry.dms_refs ?? [], total_debit: total("debit"), total_credit: total("credit"), lines };
}

function matchesSearch(entry: ListedEntry, search: string): boolean {
  const wanted = search.toLowerCase();
  if (entry.label.toLowerCase().includes(wanted)) return true;
  if ((entry.ref_code ?? "").toLowerCase().includes(wanted)) return true;
  if (entry.lines.some((line) => line.tier_name.toLowerCase().includes(wanted))) return true;
  if (/^\d+$/.test(search) && entry.lines.some((line) => line.account_num.startsWith(search))) return true;
  const amount = searchAmount(search);
  if (amount === null) return false;
  const amounts = [entry.total_debit, entry.total_credit, ...entry.lines.flatMap((line) => [line.debit, line.credit])];
  return amounts.some((value) => value !== 0 && centsOf(value) === amount);
}

const isSource = (text: string): text is EntrySource => (ENTRY_SOURCES as readonly string[]).includes(text);

/** The form an entry was written with; one stored without it was manual when its type says so. */
export function entrySource(entry: Entry): EntrySource | null {
  return entry.entry_source ?? (entry.entry_type === "manual" ? "manual" : null);
}

/** A type filter names either a form ("ai", "quick", "manual") or a stored type ("buy"). */
function matchesType(entry: Entry, wanted: string): boolean {
  return isSource(wanted) ? entrySource(entry) === wanted : entry.entry_type === wanted;
}

const byNewest = (a: Entry, b: Entry) =>
  b.date.localeCompare(a.date) || Number(b.id) - Number(a.id) || b.id.localeCompare(a.id);

/** The company's entries that match, newest date first, then newest id. */
export function listEntries(books: Books, query: EntryQuery): ListedEntry[] {
  const search = query.search.trim();
  return [...books.entries]
    .sort(byNewest)
    .map((entry) => present(books, entry))
    .filter((entry) => !query.entryType || matchesType(entry, query.entryType))
    .filter((entry) => !query.from || entry.date >= query.from)
    .filter((entry) => !query.to || entry.date <= query.to)
    .filter((entry) => !search || matchesSearch(entry, search));
}

export interface PostedLine {
  account_num: string;
  debit: number;
  credit: number;
  tier_id: string | null;
  label: string | null;
  sort_order: number;
}

/**
 * Why no entry dated `date` may be created, changed or deleted: it falls in a closed fiscal year,
 * whose books are final. Null when the date is in an open year or in none.
 */
export function closedYearRefusal(books: Books, date: string): string | null {
  const year = books.fiscal_years.find((candidate) => candidate.status === "closed" && candidate.start_date <= date && date <= candidate.end_date);
  return year ? `Fiscal year ${year.year} is closed: an entry dated ${date} cannot be created, changed or deleted` : null;
}

/** Why a posted entry is refused, or null when its lines may be stored. */
export function entryRefusal(books: Books, label: string, lines: PostedLine[]): string | null {
  if (!label.trim()) return "label is required";
  if (lines.length === 0) return "An entry needs at least one line";
  const accounts = new Set(books.accounts.map((account) => account.num));
  const tiers = new Set(books.tiers.map((tier) => tier.id));
  let debit = 0;
  let credit = 0;
  for (const line of lines) {
    if (!accounts.has(line.account_num)) return `Account ${line.account_num} is not in the chart of accounts`;
    if (line.tier_id !== null && !tiers.has(line.tier_id)) return `Unknown third party ${line.tier_id}`;
    const d = exactCents(line.debit);
    const c = exactCents(line.credit);
    if (d === null || c === null) return "Amounts have at most two decimals";
    debit += d;
    credit += c;
  }
  if (debit !== credit) return `Entry is unbalanced: debit ${dinars(debit)} ≠ credit ${dinars(credit)}`;
  return null;
}
