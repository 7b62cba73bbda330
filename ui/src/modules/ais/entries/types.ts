// Journal entries as the server lists them and as the forms send them.

/** A link from an entry to a library document. */
export interface DmsRef {
  id: string;
  text: string;
  url: string;
}

export interface EntryLinePayload {
  account_num: string;
  debit: number;
  credit: number;
  tier_id: string | null;
  label: string | null;
  sort_order: number;
}

/** The form an entry is written with; the list's Manual, AI and Quick filters find entries by it. */
export type EntrySource = "manual" | "ai" | "quick";

export interface EntryPayload {
  date: string;
  label: string;
  lines: EntryLinePayload[];
  dms_refs?: DmsRef[];
  ref_code?: string | null;
  entry_type?: string;
  entry_source: EntrySource;
  /** Image-assisted entry links its one document by id, null when none is attached. */
  dms_ref_id?: string | null;
}

export interface EntryLine {
  id: string | number;
  account_num: string;
  /** Null, empty or absent all mean "no name". */
  account_name?: string | null;
  tier_name?: string | null;
  label?: string | null;
  tier_id?: string | null;
  debit: number;
  credit: number;
}

export interface Entry {
  id: string | number;
  date: string;
  label: string;
  ref_code: string | null;
  entry_type: string;
  created_by: string | null;
  /** When the server stored it (ISO time), when it says. */
  created_at?: string | null;
  dms_refs?: DmsRef[];
  total_debit: number;
  total_credit: number;
  lines: EntryLine[];
}

export interface PagedEntries {
  data: Entry[];
  page: number;
  limit: number;
  total: number;
}

export type EntryLineType = "normal" | "debit" | "credit";

/** One line of the manual grid; every field is the text the user typed. */
export interface EntryFormLine {
  type: EntryLineType;
  debit: string;
  credit: string;
  name: string;
  tier: string;
  amountDebit: string;
  amountCredit: string;
  detail: string;
}
