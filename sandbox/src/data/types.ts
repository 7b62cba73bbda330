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
}
