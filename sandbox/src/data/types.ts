// In-memory records of the sandbox; ids are texts, as the program reads them.

export interface UserRecord {
  id: string;
  email: string;
  username: string;
  created_at: string;
  password_hash: string;
}

export interface CompanyRecord {
  id: string;
  name: string;
  nif: string;
  nis: string;
  rc: string;
  address: string;
  wilaya: string;
  fiscal_year_start: string;
  currency: string;
  created_at: string;
}

export interface Membership {
  user_id: string;
  company_id: string;
  role: string;
}

export type RoleTable = Record<string, string[]>;

export interface Tag {
  id: string;
  company_id: string;
  name: string;
  color: string;
}

export interface Client {
  id: string;
  company_id: string;
  name: string;
  email: string | null;
  phone: string | null;
  address: string | null;
  notes: string | null;
}

export type PreviewSize = "sm" | "md" | "lg" | "xl";
export const PREVIEW_SIZES: readonly PreviewSize[] = ["sm", "md", "lg", "xl"];

export interface DocumentNote {
  id: string;
  note: string;
  user_id: string;
  created_at: string;
}

export interface AccessGrant {
  id: string;
  user_id?: string;
  role_id?: string;
  permission: string;
}

export interface DocumentVersion {
  id: string;
  file_key: string;
  file_name: string;
  mime_type: string;
  size_bytes: number;
  created_at: string;
  created_by: string;
}

export interface DocumentRecord {
  id: string;
  company_id: string;
  title: string;
  doc_type: string;
  client_id: string | null;
  tag_ids: string[];
  mime_type: string;
  size_bytes: number;
  file_key: string;
  file_name: string;
  custom_fields: Record<string, unknown>;
  uploaded_by: string;
  created_at: string;
  deleted_at: string | null;
  archived_at: string | null;
  storage_place_id: string | null;
  thumb_b64: string | null;
  // Stored preview images by size, as keys of the file store.
  preview_keys: Partial<Record<PreviewSize, string>>;
  texts: string[];
  notes: DocumentNote[];
  access: AccessGrant[];
  versions: DocumentVersion[];
}

export interface CustomFieldRecord {
  id: string;
  company_id: string;
  key: string;
  label: string;
  field_type: string;
  required: boolean;
  options: { values?: string[] } | string[];
}

export type PlaceKind = "physical" | "digital" | "cloud";

export interface StoragePlace {
  id: string;
  company_id: string;
  parent_id: string | null;
  name: string;
  kind: PlaceKind;
  location_detail: string | null;
  icon: string | null;
  color: string | null;
}

export interface AccessProfileRecord {
  id: string;
  company_id: string;
  name: string;
  color: string;
  description: string | null;
  permissions: string[];
}

export interface ShareLink {
  id: string;
  company_id: string;
  document_id: string;
  token: string;
  permission: "read";
  expires_at: string;
  created_by: string;
  created_at: string;
}

export interface AuditEntry {
  id: string;
  company_id: string;
  document_id: string | null;
  user_id: string;
  action: string;
  at: string;
}

export interface Account {
  num: string;
  name: string;
  name_ar: string | null;
  name_en: string | null;
  tier_types: string[] | null;
}

export interface TierType {
  id: string;
  code: string;
  name: string;
  name_ar: string | null;
  name_en: string | null;
  color: string;
  default_account: string;
  is_system: boolean;
}

export interface Tier {
  id: string;
  ref_code: string;
  name: string;
  tier_type_id: string;
  account_num: string;
  is_active: boolean;
  created_at: string;
  name_ar?: string;
  nif?: string;
  nis?: string;
  rc?: string;
  address?: string;
  wilaya?: string;
  phone?: string;
  email?: string;
}

export interface FiscalYear {
  id: string;
  year: number;
  start_date: string;
  end_date: string;
  status: "open" | "closed";
  closed_at: string | null;
}

export interface EntryLine {
  account_num: string;
  debit: number;
  credit: number;
  tier_id: string | null;
  label: string | null;
}

export const ENTRY_SOURCES = ["manual", "ai", "quick"] as const;
export type EntrySource = (typeof ENTRY_SOURCES)[number];

export interface Entry {
  id: string;
  date: string;
  label: string;
  ref_code: string | null;
  entry_type: string;
  /** The form the entry was written with; absent on entries stored before it was kept. */
  entry_source?: EntrySource;
  created_by: string | null;
  /** When it was posted (ISO time); absent on seed entries. */
  created_at?: string;
  dms_refs: { id: string; text: string; url: string }[];
  lines: EntryLine[];
  /** Set once the entry is validated. */
  status?: "validated";
}

// One company's books; the chart and the tier types start the same in every company.
export interface Books {
  accounts: Account[];
  tier_types: TierType[];
  tiers: Tier[];
  fiscal_years: FiscalYear[];
  entries: Entry[];
}

export interface StatementRecord {
  id: string;
  company_id: string;
  report_type: "BILAN" | "TCR" | "G50";
  fiscal_year: number;
  month: number | null;
  generated_at: string;
  data: unknown;
}

export interface StatementTemplateRowRecord {
  label: string;
  formula: string;
  color: string;
  is_total: boolean;
  indent_level: 0 | 1;
  sort_order: number;
}

export interface StatementTemplateRecord {
  id: string;
  company_id: string;
  name: string;
  report_type: string;
  rows: StatementTemplateRowRecord[];
}

export interface EntryTemplateLineRecord {
  account_num: string;
  side: "debit" | "credit";
  is_input: boolean;
  expr: string | null;
  label_override: string | null;
  sort_order: number;
}

export interface EntryTemplateRecord {
  id: string;
  name: string;
  description: string | null;
  icon: string;
  template_type: string;
  lines: EntryTemplateLineRecord[];
}

export interface TemplateVariableRecord {
  name: string;
  value: number;
  description: string | null;
}

// Entry templates and formula variables, by company id.
export interface EntryTemplateFixture {
  templates: Record<string, EntryTemplateRecord[]>;
  variables: Record<string, TemplateVariableRecord[]>;
}
