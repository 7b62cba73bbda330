import type { Seed } from "./seed.js";
import type {
  AccessProfileRecord,
  AuditEntry,
  Books,
  Client,
  CompanyRecord,
  CustomFieldRecord,
  DocumentRecord,
  EntryTemplateFixture,
  Membership,
  RoleTable,
  ShareLink,
  StatementRecord,
  StatementTemplateRecord,
  StoragePlace,
  Tag,
  UserRecord,
} from "./types.js";

// The company as the program reads it: the company's fields plus the signed-in user's role and rights there.
export interface CompanyView extends CompanyRecord {
  role: string;
  permissions: string[];
}

export interface AccessView {
  company_id: string;
  role: string;
  permissions: string[];
}

// All mutable data of one sandbox run; reset() puts it back to the seed.
export class Store {
  roles: RoleTable = {};
  users: UserRecord[] = [];
  companies: CompanyRecord[] = [];
  memberships: Membership[] = [];
  tags: Tag[] = [];
  clients: Client[] = [];
  documents: DocumentRecord[] = [];
  customFields: CustomFieldRecord[] = [];
  storagePlaces: StoragePlace[] = [];
  accessProfiles: AccessProfileRecord[] = [];
  shareLinks: ShareLink[] = [];
  audit: AuditEntry[] = [];
  files = new Map<string, Buffer>();
  books: Record<string, Books> = {};
  statements: StatementRecord[] = [];
  statementTemplates: StatementTemplateRecord[] = [];
  entryTemplates: EntryTemplateFixture = { templates: {}, variables: {} };
  private lastId = 0;

  constructor(private readonly seed: Seed) {
    this.reset();
  }

  reset(): void {
    const copy = structuredClone({ ...this.seed, files: undefined });
    this.roles = copy.roles;
    this.users = copy.users;
    this.companies = copy.companies;
    this.memberships = copy.memberships;
    this.tags = copy.tags;
    this.clients = copy.clients;
    this.documents = copy.documents;
    this.customFields = copy.customFields;
    this.storagePlaces = copy.storagePlaces;
    this.accessProfiles = copy.accessProfiles;
    this.shareLinks = [];
    this.audit = [];
    this.books = copy.books;
    this.statements = [];
    this.statementTemplates = copy.statementTemplates;
    this.entryTemplates = copy.entryTemplates;
    // File bytes are never changed in place, so the seed's buffers can be shared.
    this.files = new Map(this.seed.files);
    this.lastId = 1000;
  }

  // New ids stay clear of every seeded id.
  newId(): string {
    this.lastId += 1;
    return String(this.lastId);
  }

  userByEmail(email: string): UserRecord | undefined {
    const wanted = email.toLowerCase();
    return this.users.find((u) => u.email.toLowerCase() === wanted);
  }

  userById(id: string): UserRecord | undefined {
    return this.users.find((u) => u.id === id);
  }

  membership(userId: string, companyId: string): Membership | undefined {
    return this.memberships.find((m) => m.user_id === userId && m.company_id === companyId);
  }

  permissionsOf(role: string): string[] {
    return [...(this.roles[role] ?? [])];
  }

  companiesFor(userId: string): CompanyView[] {
    return this.memberships
      .filter((m) => m.user_id === userId)
      .flatMap((m) => {
        const company = this.companies.find((c) => c.id === m.company_id);
        return company ? [{ ...company, role: m.role, permissions: this.permissionsOf(m.role) }] : [];
      });
  }

  accessFor(userId: string): AccessView[] {
    return this.companiesFor(userId).map((c) => ({
      company_id: c.id,
      role: c.role,
      permissions: c.permissions,
    }));
  }
}

export function publicUser(user: UserRecord): { id: string; email: string; username: string; created_at: string } {
  return { id: user.id, email: user.email, username: user.username, created_at: user.created_at };
}
