// The credential store behind the session commands: one text per key, refused above the store's
// size limit (the earlier value stays).

export const KEYS = {
  token: "auth_token",
  user: "user",
  companies: "companies",
  currentCompany: "current_company_id",
  access: "user_access",
  loginCreds: "login_creds",
  legacyTabs: "tabs_state",
  tabs: (companyId: string) => `tabs_state::${companyId}`,
  uiPrefs: (companyId: string) => `ui_prefs::${companyId}`,
} as const;

/** UTF-8 bytes a value may hold, as in the host's credential store. */
export const VALUE_LIMIT = 1024 * 1024;

export class CredentialStore {
  private readonly values = new Map<string, string>();

  constructor(private readonly limit: number = VALUE_LIMIT) {}

  set(key: string, text: string): boolean {
    if (new TextEncoder().encode(text).length > this.limit) return false;
    this.values.set(key, text);
    return true;
  }

  get(key: string): string | null {
    return this.values.get(key) ?? null;
  }

  delete(key: string): boolean {
    return this.values.delete(key);
  }

  getJson(key: string): unknown {
    const text = this.get(key);
    if (text === null) return null;
    try {
      return JSON.parse(text);
    } catch {
      return null;
    }
  }

  setJson(key: string, value: unknown): boolean {
    return this.set(key, JSON.stringify(value));
  }

  /** A copy of every entry, for assertions. */
  entries(): Record<string, string> {
    return Object.fromEntries(this.values);
  }
}
