// The books' records as the ERP server sends and receives them.

export interface Account {
  num: string;
  name: string;
  name_ar: string | null;
  name_en: string | null;
  tier_types: string[] | null;
}

export interface AccountCreateBody {
  num: string;
  name: string;
  name_ar: string | null;
  name_en: string | null;
  tier_types: string[] | null;
}

export type AccountUpdateBody = Omit<AccountCreateBody, "num">;

export interface TierType {
  id: string;
  code: string;
  name: string;
  name_ar: string | null;
  name_en: string | null;
  /** "#rrggbb" from the server; read tolerantly, it may be missing. */
  color: string | null;
  default_account: string | null;
  is_system?: boolean;
}

export interface TierTypeBody {
  code: string;
  name: string;
  name_ar?: string;
  color: string;
  default_account: string;
}

export interface Tier {
  id: string;
  ref_code: string;
  name: string;
  name_ar?: string;
  tier_type_id: string;
  account_num?: string;
  nif?: string;
  nis?: string;
  rc?: string;
  address?: string;
  wilaya?: string;
  phone?: string;
  email?: string;
  is_active: boolean;
  created_at?: string;
}

export interface TierCreateBody {
  ref_code: string;
  name: string;
  name_ar?: string;
  tier_type_id: string;
  nif?: string;
  nis?: string;
  rc?: string;
  phone?: string;
  email?: string;
  wilaya?: string;
  address?: string;
  is_active: true;
}

export interface TierLedgerMovement {
  date: string;
  entry_id: string;
  ref: string;
  label: string;
  detail: string | null;
  account_num: string;
  account_name: string;
  debit: number;
  credit: number;
}

export interface TierBalanceRow {
  tier_id: string;
  ref_code: string;
  name: string;
  tier_type_id: string;
  account_num: string | null;
  total_debit: number;
  total_credit: number;
  solde_debit: number;
  solde_credit: number;
}

export interface LedgerMovement {
  date: string;
  entry_id: string;
  entry_ref?: string | null;
  entry_label?: string | null;
  line_label?: string | null;
  tier_id?: string | null;
  tier_name?: string | null;
  tier_ref_code?: string | null;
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

export interface FiscalYear {
  id: string;
  year: number;
  start_date: string;
  end_date: string;
  status: string;
  closed_at: string | null;
}

export interface FiscalYearBody {
  year: number;
  start_date: string;
  end_date: string;
}

export type QueryParams = Record<string, string | number | boolean | null | undefined>;
