import { readFileSync } from "node:fs";
import { join } from "node:path";
import { makePdf, makePng, makeWav } from "./sampleFiles.js";
import type {
  Account,
  Books,
  Client,
  CompanyRecord,
  DocumentRecord,
  Membership,
  RoleTable,
  StatementTemplateRecord,
  Tag,
  TierType,
  UserRecord,
} from "./types.js";

export interface Seed {
  roles: RoleTable;
  users: UserRecord[];
  companies: CompanyRecord[];
  memberships: Membership[];
  tags: Tag[];
  clients: Client[];
  documents: DocumentRecord[];
  files: Map<string, Buffer>;
  books: Record<string, Books>;
  statementTemplates: StatementTemplateRecord[];
}

interface AccountingFixture {
  chart: Account[];
  tier_types: TierType[];
  companies: Record<string, Omit<Books, "accounts" | "tier_types">>;
}

type FileSpec =
  | { name: string; mime_type: string; source: string }
  | { name: string; mime_type: string; generate: "pdf"; lines: string[] }
  | { name: string; mime_type: string; generate: "png"; width: number; height: number; top: number[]; bottom: number[] }
  | { name: string; mime_type: string; generate: "wav"; seconds: number; hz: number };

type DocumentFixture = Omit<DocumentRecord, "created_at" | "deleted_at" | "size_bytes" | "file_key" | "file_name" | "mime_type"> & {
  age_days: number;
  file: FileSpec;
};

const DAY_MS = 86_400_000;

function readJson<T>(dir: string, name: string): T {
  return JSON.parse(readFileSync(join(dir, name), "utf8")) as T;
}

function fileBytes(dir: string, spec: FileSpec): Buffer {
  if ("source" in spec) return readFileSync(join(dir, spec.source));
  switch (spec.generate) {
    case "pdf":
      return makePdf(spec.lines);
    case "png":
      return makePng(spec.width, spec.height, spec.top, spec.bottom);
    case "wav":
      return makeWav(spec.seconds, spec.hz);
  }
}

// Document dates are kept as ages so the "last 6 months" view always has something to show.
export function loadSeed(dir: string, now = Date.now()): Seed {
  const files = new Map<string, Buffer>();
  const documents = readJson<DocumentFixture[]>(dir, "documents.json").map((fixture): DocumentRecord => {
    const { age_days, file, ...rest } = fixture;
    const bytes = fileBytes(dir, file);
    const fileKey = `companies/${fixture.company_id}/documents/${fixture.id}/${file.name}`;
    files.set(fileKey, bytes);
    return {
      ...rest,
      mime_type: file.mime_type,
      size_bytes: bytes.length,
      file_key: fileKey,
      file_name: file.name,
      created_at: new Date(now - age_days * DAY_MS).toISOString(),
      deleted_at: null,
    };
  });
  return {
    roles: readJson(dir, "roles.json"),
    users: readJson(dir, "users.json"),
    companies: readJson(dir, "companies.json"),
    memberships: readJson(dir, "memberships.json"),
    tags: readJson(dir, "tags.json"),
    clients: readJson(dir, "clients.json"),
    documents,
    files,
    books: loadBooks(readJson<AccountingFixture>(dir, "accounting.json")),
    statementTemplates: readJson(dir, "statement-templates.json"),
  };
}

function loadBooks(fixture: AccountingFixture): Record<string, Books> {
  return Object.fromEntries(
    Object.entries(fixture.companies).map(([companyId, books]) => [
      companyId,
      { accounts: structuredClone(fixture.chart), tier_types: structuredClone(fixture.tier_types), ...books },
    ]),
  );
}
