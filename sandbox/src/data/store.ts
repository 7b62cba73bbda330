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

// Everything a run changes but the file bytes: what a saved state holds beside them.
export type StoreData = Omit<Seed, "files"> & {
  shareLinks: ShareLink[];
  audit: AuditEntry[];
  statements: StatementRecord[];
  lastId: number;
};

// All mutable data of one sandbox run; reset() puts it back to the seed. A member added here goes
// into StoreData, data() and restore() too, or a kept state loses it at the next start.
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
    const { files, ...data } = this.seed;
    // File bytes are never changed in place, so the seed's buffers can be shared.
    this.restore({ ...structuredClone(data), shareLinks: [], audit: [], statements: [], lastId: 1000 }, new Map(files));
  }

  restore(data: StoreData, files: Map<string, Buffer>): void {
    this.roles = data.roles;
    this.users = data.users;
    this.companies = data.companies;
    this.memberships = data.memberships;
    this.tags = data.tags;
    this.clients = data.clients;
    this.documents = data.documents;
    this.customFields = data.customFields;
    this.storagePlaces = data.storagePlaces;
    this.accessProfiles = data.accessProfiles;
    this.shareLinks = data.shareLinks;
    this.audit = data.audit;
    this.books = data.books;
    this.statements = data.statements;
    this.statementTemplates = data.statementTemplates;
    this.entryTemplates = data.entryTemplates;
    this.files = files;
    this.lastId = data.lastId;
  }

  /** The current data, shared rather than copied: serialise it before the next change. */
  data(): StoreData {
    return {
      roles: this.roles,
      users: this.users,
      companies: this.companies,
      memberships: this.memberships,
      tags: this.tags,
      clients: this.clients,
      documents: this.documents,
      customFields: this.customFields,
      storagePlaces: this.storagePlaces,
      accessProfiles: this.accessProfiles,
      shareLinks: this.shareLinks,
      audit: this.audit,
      books: this.books,
      statements: this.statements,
      statementTemplates: this.statementTemplates,
      entryTemplates: this.entryTemplates,
      lastId: this.lastId,
    };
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
