// The host's records as they travel over the bridge (snake_case, nulls for absent optionals).
export interface User {
  id: string;
  email: string;
  username: string;
  created_at?: string | null;
}

export interface Company {
  id: string;
  name: string;
  nif?: string | null;
  nis?: string | null;
  rc?: string | null;
  address?: string | null;
  wilaya?: string | null;
  fiscal_year_start?: string | null;
  currency?: string | null;
  created_at?: string | null;
  role?: string | null;
  permissions: string[];
}

export interface CompanyAccess {
  company_id: string;
  role: string;
  permissions: string[];
}

export interface AuthPayload {
  user: User;
  companies: Company[];
  access: CompanyAccess[];
}

/** The sign-in's answer: the session, and whether the keyring keeps it beyond this run. */
export interface SignInReply extends AuthPayload {
  /** False when the keyring stayed locked: the session lasts until VESK closes. */
  remembered: boolean;
}

export interface SavedCreds {
  email: string;
  password: string;
}

export interface SerializedTab {
  id: string;
  path: string;
  pinned: boolean;
  group_id?: string | null;
  custom_title?: string | null;
  is_custom?: boolean;
}

export interface ClosedTabEntry {
  path: string;
  title: string;
  closed_at: number;
}

export interface TabGroup {
  id: string;
  name: string;
  color: string;
  collapsed: boolean;
}

export interface TabsState {
  open_tabs: SerializedTab[];
  closed_history: ClosedTabEntry[];
  active_path?: string | null;
  groups: TabGroup[];
}

export type UiPrefs = Record<string, unknown>;
