// Bodies of the session, workspace and preference commands, over the credential store; sign-in and
// the session check talk to the ERP server (the sandbox) over HTTP.
import { STATUS_CODES } from "node:http";
import { CredentialStore, KEYS } from "./credentialStore";
import { CompanyAccessShape, CompanyShape, readList, readRecord, TabsStateShape, UserShape } from "./recordReader";

export type Outcome = { ok: true; value: unknown } | { ok: false; error: unknown };
const resolve = (value: unknown): Outcome => ({ ok: true, value });
const reject = (error: unknown): Outcome => ({ ok: false, error });

interface CompanyRecord {
  id: string;
  role: string | null;
  permissions: string[];
}

export function deriveAccess(companies: CompanyRecord[]) {
  return companies.map((company) => ({
    company_id: company.id,
    role: company.role ?? "viewer",
    permissions: company.permissions,
  }));
}

/** `companies` and `access` absent or null count as empty; anything else malformed fails. */
function readAuthParts(body: unknown, withToken: boolean) {
  if (typeof body !== "object" || body === null || Array.isArray(body)) return null;
  const source = body as Record<string, unknown>;
  if (withToken && typeof source.token !== "string") return null;
  const user = readRecord(UserShape, source.user);
  const companies = source.companies == null ? { ok: true as const, value: [] } : readList(CompanyShape, source.companies);
  const access = source.access == null ? { ok: true as const, value: [] } : readList(CompanyAccessShape, source.access);
  if (!user.ok || !companies.ok || !access.ok) return null;
  return {
    token: source.token as string,
    user: user.value,
    companies: companies.value as CompanyRecord[],
    access: access.value,
  };
}

// The host's client gives a sign-in or a session check this long; a time-out is a failure to connect.
const EXCHANGE_TIMEOUT_MS = 20_000;

/** A refused sign-in as the host rejects it: its code, its own (Arabic) text, and the detail that
 * ends the two texts that take one. */
function signInRefused(code: string, text: string, detail?: string): Outcome {
  return reject(detail === undefined ? { code, message: text } : { code, message: `${text}${detail}`, detail });
}

export class SessionCommands {
  constructor(
    readonly store: CredentialStore,
    private readonly serverOrigin: string,
  ) {}

  async login(email: string, password: string): Promise<Outcome> {
    let response: Response;
    try {
      response = await fetch(`${this.serverOrigin}/api/auth/login`, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify({ email, password }),
        signal: AbortSignal.timeout(EXCHANGE_TIMEOUT_MS),
      });
    } catch (error) {
      return signInRefused("connection_failed", "فشل الاتصال بالخادم: ", error instanceof Error ? error.message : String(error));
    }
    if (response.status === 429) return signInRefused("too_many_attempts", "تم تجاوز حد المحاولات");
    if (response.status === 403) return signInRefused("account_inactive", "حسابك غير مفعل");
    if (response.status === 401) return signInRefused("bad_credentials", "بيانات الاعتماد غير صحيحة");
    if (response.status < 200 || response.status > 299) {
      const detail = `${response.status} ${STATUS_CODES[response.status] ?? ""}`.trimEnd();
      return signInRefused("sign_in_failed", "فشل تسجيل الدخول: ", detail);
    }
    const parsed = readAuthParts(await response.json().catch(() => null), true);
    if (!parsed) return signInRefused("unreadable_answer", "فشل في تحليل استجابة تسجيل الدخول");
    if (!this.store.set(KEYS.token, parsed.token)) return signInRefused("token_not_stored", "فشل في تخزين التوكن");
    const access = deriveAccess(parsed.companies);
    this.store.setJson(KEYS.user, parsed.user);
    this.store.setJson(KEYS.companies, parsed.companies);
    this.store.setJson(KEYS.access, access);
    // This store never locks: every sign-in is remembered.
    return resolve({ user: parsed.user, companies: parsed.companies, access, remembered: true });
  }

  async bootstrapAuth(): Promise<Outcome> {
    const token = this.store.get(KEYS.token);
    if (token === null) return resolve(null);
    const forget = () => {
      for (const key of [KEYS.token, KEYS.user, KEYS.companies, KEYS.access]) this.store.delete(key);
      return resolve(null);
    };
    let body: unknown;
    try {
      const response = await fetch(`${this.serverOrigin}/api/v1/auth/me`, {
        headers: { Authorization: `Bearer ${token}` },
        signal: AbortSignal.timeout(EXCHANGE_TIMEOUT_MS),
      });
      if (!response.ok) return forget();
      body = await response.json();
    } catch {
      return forget();
    }
    const source = body as Record<string, unknown> | null;
    // The session check's lists must be lists; null is refused here, unlike in the sign-in answer.
    if (!source || typeof source !== "object" || source.companies === null || source.access === null) return forget();
    const parsed = readAuthParts(source, false);
    if (!parsed) return forget();
    this.store.setJson(KEYS.user, parsed.user);
    this.store.setJson(KEYS.companies, parsed.companies);
    if (parsed.companies.length > 0) this.store.setJson(KEYS.access, deriveAccess(parsed.companies));
    return resolve({ user: parsed.user, companies: parsed.companies, access: parsed.access });
  }

  getToken = () => resolve(this.store.get(KEYS.token));
  setToken = (tokenValue: string) => resolve(this.store.set(KEYS.token, tokenValue));

  deleteToken() {
    for (const key of [KEYS.token, KEYS.user, KEYS.companies, KEYS.currentCompany, KEYS.access]) this.store.delete(key);
    return resolve(null);
  }

  saveJson = (key: string, value: unknown) => resolve(this.store.setJson(key, value));

  /** A stored record that no longer parses reads as none. */
  getList(key: string, shape: typeof UserShape) {
    const read = readList(shape, this.store.getJson(key));
    return resolve(read.ok ? read.value : null);
  }

  getUser() {
    const read = readRecord(UserShape, this.store.getJson(KEYS.user));
    return resolve(read.ok ? read.value : null);
  }

  saveCurrentCompanyId = (id: string) => resolve(this.store.set(KEYS.currentCompany, id));
  getCurrentCompanyId = () => resolve(this.store.get(KEYS.currentCompany));

  saveTabsState(companyId: string, state: unknown) {
    if (companyId === "") return resolve(false);
    return resolve(this.store.setJson(KEYS.tabs(companyId), state));
  }

  loadTabsState(companyId: string) {
    if (companyId === "") return resolve(null);
    const own = readRecord(TabsStateShape, this.store.getJson(KEYS.tabs(companyId)));
    if (own.ok) return resolve(own.value);
    const legacy = readRecord(TabsStateShape, this.store.getJson(KEYS.legacyTabs));
    if (!legacy.ok) return resolve(null);
    this.store.setJson(KEYS.tabs(companyId), legacy.value);
    this.store.delete(KEYS.legacyTabs);
    return resolve(legacy.value);
  }

  deleteTabsState(companyId: string) {
    if (companyId === "") return resolve(false);
    return resolve(this.store.delete(KEYS.tabs(companyId)));
  }

  private prefs(companyId: string): Record<string, unknown> {
    const value = this.store.getJson(KEYS.uiPrefs(companyId));
    return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
  }

  saveUiPref(companyId: string, key: string, value: unknown) {
    return resolve(this.store.setJson(KEYS.uiPrefs(companyId), { ...this.prefs(companyId), [key]: value }));
  }

  getUiPrefs = (companyId: string) => resolve(this.prefs(companyId));
  deleteUiPrefs = (companyId: string) => resolve(this.store.delete(KEYS.uiPrefs(companyId)));

  saveLoginCreds = (email: string, password: string) => resolve(this.store.setJson(KEYS.loginCreds, { email, password }));

  getLoginCreds() {
    const value = this.store.getJson(KEYS.loginCreds) as Record<string, unknown> | null;
    const valid = value && typeof value.email === "string" && typeof value.password === "string";
    return resolve(valid ? { email: value.email, password: value.password } : null);
  }
}
