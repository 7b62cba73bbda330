import { readFileSync } from "node:fs";
import { join } from "node:path";
import { makeDocx, makePptx, makeXlsx, makeZip, type WordSpec } from "./sampleOffice.js";
import { makePdf, makePng, makeWav } from "./sampleFiles.js";
import type {
  AccessGrant,
  AccessProfileRecord,
  Account,
  Books,
  Client,
  CompanyRecord,
  CustomFieldRecord,
  DocumentRecord,
  PreviewSize,
  StoragePlace,
  Membership,
  RoleTable,
  StatementTemplateRecord,
  EntryTemplateFixture,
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
  customFields: CustomFieldRecord[];
  storagePlaces: StoragePlace[];
  accessProfiles: AccessProfileRecord[];
  files: Map<string, Buffer>;
  books: Record<string, Books>;
  statementTemplates: StatementTemplateRecord[];
  entryTemplates: EntryTemplateFixture;
}

interface AccountingFixture {
  chart: Account[];
  tier_types: TierType[];
  companies: Record<string, Omit<Books, "accounts" | "tier_types">>;
}

type FileSpec =
  | { name: string; mime_type: string; source: string }
  | { name: string; mime_type: string; generate: "pdf"; lines: string[]; more_pages?: string[][] }
  | { name: string; mime_type: string; generate: "png"; width: number; height: number; top: number[]; bottom: number[] }
  | { name: string; mime_type: string; generate: "wav"; seconds: number; hz: number }
  | { name: string; mime_type: string; generate: "docx"; word: WordSpec }
  | { name: string; mime_type: string; generate: "xlsx"; sheets: { name: string; rows: (string | number)[][] }[] }
  | { name: string; mime_type: string; generate: "pptx"; title: string }
  | { name: string; mime_type: string; generate: "zip"; entries: [string, string][] };

type PngSpec = Extract<FileSpec, { generate: "png" }>;

// Everything but the identity, the file and the date is optional in the fixture.
type DocumentFixture = Pick<DocumentRecord, "id" | "company_id" | "title" | "doc_type" | "client_id" | "tag_ids" | "uploaded_by" | "custom_fields"> & {
  age_days: number;
  file: FileSpec;
  thumb?: PngSpec;
  previews?: Partial<Record<PreviewSize, FileSpec>>;
  texts?: string[];
  notes?: { id: string; note: string; user_id: string; age_days: number }[];
  access?: AccessGrant[];
  storage_place_id?: string;
  archived?: boolean;
  trashed?: boolean;
};

const DAY_MS = 86_400_000;

function readJson<T>(dir: string, name: string): T {
  return JSON.parse(readFileSync(join(dir, name), "utf8")) as T;
}

function fileBytes(dir: string, spec: FileSpec): Buffer {
  if ("source" in spec) return readFileSync(join(dir, spec.source));
  switch (spec.generate) {
    case "pdf":
      return makePdf(spec.lines, spec.more_pages);
    case "png":
      return makePng(spec.width, spec.height, spec.top, spec.bottom);
    case "wav":
      return makeWav(spec.seconds, spec.hz);
    case "docx":
      return makeDocx(spec.word);
    case "xlsx":
      return makeXlsx(spec.sheets);
    case "pptx":
      return makePptx(spec.title);
    case "zip":
      return makeZip(spec.entries);
  }
}

// Document dates are kept as ages so the "last 6 months" view always has something to show.
export function loadSeed(dir: string, now = Date.now()): Seed {
  const files = new Map<string, Buffer>();
  const documents = readJson<DocumentFixture[]>(dir, "documents.json").map((fixture): DocumentRecord => {
    const { age_days, file, thumb, previews, texts, notes, access, storage_place_id, archived, trashed, ...rest } = fixture;
    const bytes = fileBytes(dir, file);
    const folder = `companies/${fixture.company_id}/documents/${fixture.id}`;
    const fileKey = `${folder}/${file.name}`;
    files.set(fileKey, bytes);
    const created = now - age_days * DAY_MS;
    const previewKeys: Partial<Record<PreviewSize, string>> = {};
    for (const [size, spec] of Object.entries(previews ?? {}) as [PreviewSize, FileSpec][]) {
      previewKeys[size] = `${folder}/previews/${size}-${spec.name}`;
      files.set(previewKeys[size], fileBytes(dir, spec));
    }
    return {
      ...rest,
      mime_type: file.mime_type,
      size_bytes: bytes.length,
      file_key: fileKey,
      file_name: file.name,
      created_at: new Date(created).toISOString(),
      deleted_at: trashed ? new Date(created + DAY_MS).toISOString() : null,
      archived_at: archived ? new Date(created + DAY_MS).toISOString() : null,
      storage_place_id: storage_place_id ?? null,
      thumb_b64: thumb ? `data:image/png;base64,${fileBytes(dir, thumb).toString("base64")}` : null,
      preview_keys: previewKeys,
      texts: texts ?? [],
      notes: (notes ?? []).map(({ age_days: noteAge, ...note }) => ({ ...note, created_at: new Date(now - noteAge * DAY_MS).toISOString() })),
      access: access ?? [],
      versions: [],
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
    customFields: readJson(dir, "custom_fields.json"),
    storagePlaces: readJson(dir, "storage_places.json"),
    accessProfiles: readJson(dir, "access_profiles.json"),
    files,
    books: loadBooks(readJson<AccountingFixture>(dir, "accounting.json")),
    statementTemplates: readJson(dir, "statement-templates.json"),
    entryTemplates: readJson(dir, "entry-templates.json"),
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
