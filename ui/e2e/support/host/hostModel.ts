// The host the browser tests play: the 28 commands over an in-memory credential store, the shell's
// window and event operations under the permission table, a call log without secrets, injectable
// failures and delays, and events delivered to the pages.
import type { Company, CompanyAccess, SavedCreds, TabsState, UiPrefs, User } from "../../../src/bridge/records";
import { CredentialStore, KEYS } from "./credentialStore";
import { isGranted, splitOperation } from "./permissions";
import { CompanyAccessShape, CompanyShape, readList, readRecord, readString, TabsStateShape, UserShape, type ReadResult, type RecordShape } from "./recordReader";
import { SessionCommands, type Outcome } from "./sessionCommands";
import { initialWindows, runWindowOperation, WINDOW_LABELS, type WindowLabel, type WindowState } from "./windowModel";

export type { WindowLabel, WindowState } from "./windowModel";

/** Values the store holds before the page loads. */
export interface HostSeed {
  token?: string;
  user?: User;
  companies?: Company[];
  currentCompanyId?: string;
  access?: CompanyAccess[];
  loginCreds?: SavedCreds;
  tabs?: Record<string, TabsState>;
  legacyTabs?: TabsState;
  uiPrefs?: Record<string, UiPrefs>;
  /** Windows that do not exist, so the commands that need them reject with null. */
  missingWindows?: WindowLabel[];
}

export interface CallRecord {
  window: WindowLabel;
  cmd: string;
  args: Record<string, unknown>;
  ok: boolean;
}

export interface Injection {
  /** Reject with this value instead of running the command. */
  reject?: unknown;
  /** Wait this long before answering. */
  delayMs?: number;
  /** How many calls it applies to; every later call when absent. */
  times?: number;
}

/** Delivers an event to one window's page, or to every page when `target` is null. */
export type EventSink = (target: WindowLabel | null, event: string, payload: unknown) => Promise<void>;

type ArgKind = "string" | "any" | { record: RecordShape } | { list: RecordShape };
type Body = (args: unknown[]) => Outcome | Promise<Outcome>;

const SECRET_KEYS = new Set(["password", "tokenValue", "token"]);

function redact(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(redact);
  if (typeof value !== "object" || value === null) return value;
  return Object.fromEntries(
    Object.entries(value).map(([key, inner]) => [key, SECRET_KEYS.has(key) ? "[redacted]" : redact(inner)]),
  );
}

function readArg(kind: ArgKind, value: unknown): ReadResult {
  if (kind === "any") return { ok: true, value };
  if (kind === "string") return readString(value);
  if ("record" in kind) return readRecord(kind.record, value);
  return readList(kind.list, value);
}

const sleep = (ms: number) => new Promise((done) => setTimeout(done, ms));

export class HostModel {
  readonly store = new CredentialStore();
  readonly windows: Record<WindowLabel, WindowState> = initialWindows();
  readonly calls: CallRecord[] = [];
  private readonly missing: Set<WindowLabel>;
  private readonly session: SessionCommands;
  private readonly injections = new Map<string, Injection>();
  private readonly commands: Map<string, { args: [string, ArgKind][]; body: Body }>;
  private nextListenerId = 1;
  private sink: EventSink = async () => undefined;

  constructor(serverOrigin: string, seed: HostSeed = {}) {
    this.session = new SessionCommands(this.store, serverOrigin);
    this.missing = new Set(seed.missingWindows ?? []);
    this.applySeed(seed);
    this.commands = this.commandTable();
  }

  /** Where events go; the harness connects it to the open pages. */
  connect(sink: EventSink): void {
    this.sink = sink;
  }

  inject(cmd: string, injection: Injection): void {
    this.injections.set(cmd, { ...injection });
  }

  clearInjections(): void {
    this.injections.clear();
  }

  /** Sends an event to every page, or to one window's page. */
  push(event: string, payload: unknown = null, target: WindowLabel | null = null): Promise<void> {
    return this.sink(target, event, payload);
  }

  /** Signs in against the server as the login command does, and picks the first company. */
  async signIn(email: string, password: string, currentCompanyId?: string): Promise<void> {
    const outcome = await this.session.login(email, password);
    if (!outcome.ok) throw new Error(`sign-in of ${email} failed: ${String(outcome.error)}`);
    const companies = (outcome.value as { companies: Company[] }).companies;
    const chosen = currentCompanyId ?? companies[0]?.id;
    if (chosen !== undefined) this.store.set(KEYS.currentCompany, chosen);
  }

  callsOf(cmd: string): CallRecord[] {
    return this.calls.filter((call) => call.cmd === cmd);
  }

  /** Answers one request from the page of `window`; never throws. */
  async handle(window: WindowLabel, cmd: string, args: unknown): Promise<Outcome> {
    const payload = typeof args === "object" && args !== null && !Array.isArray(args) ? (args as Record<string, unknown>) : {};
    const outcome = await this.answer(window, cmd, payload).catch((error: unknown): Outcome => ({ ok: false, error: String(error) }));
    this.calls.push({ window, cmd, args: redact(payload) as Record<string, unknown>, ok: outcome.ok });
    return outcome;
  }

  private async answer(window: WindowLabel, cmd: string, args: Record<string, unknown>): Promise<Outcome> {
    const injection = this.injections.get(cmd);
    if (injection) {
      if (injection.times !== undefined && --injection.times <= 0) this.injections.delete(cmd);
      if (injection.delayMs) await sleep(injection.delayMs);
      if ("reject" in injection) return { ok: false, error: injection.reject };
    }
    if (cmd.startsWith("plugin:")) return this.operate(window, cmd, args);
    const command = this.commands.get(cmd);
    if (!command) return { ok: false, error: `Command ${cmd} not found` };
    const values: unknown[] = [];
    for (const [key, kind] of command.args) {
      const prefix = `invalid args \`${key}\` for command \`${cmd}\`: `;
      if (!Object.hasOwn(args, key)) return { ok: false, error: `${prefix}command ${cmd} missing required key ${key}` };
      const read = readArg(kind, args[key]);
      if (!read.ok) return { ok: false, error: prefix + read.reason };
      values.push(read.value);
    }
    return command.body(values);
  }

  private operate(window: WindowLabel, name: string, args: Record<string, unknown>): Outcome {
    if (!isGranted(name)) return { ok: false, error: `Command ${name} not allowed by ACL` };
    const { group, op } = splitOperation(name)!;
    if (group === "event") return this.eventOperation(op, args);
    if (group === "window") {
      if (op === "get_all_windows") return { ok: true, value: WINDOW_LABELS.filter((label) => !this.missing.has(label)) };
      // Closing the viewer window only hides it, and says so.
      const pipClose = op === "close" && window === "PIP";
      const result = runWindowOperation(this.windows[window], pipClose ? "hide" : op, args);
      if (result.handled) {
        for (const { event, payload } of result.events) void this.sink(window, event, payload);
        if (pipClose) void this.sink(null, "pip:visibility", false);
        return { ok: true, value: result.value };
      }
    }
    if (group === "app") {
      const answers: Record<string, unknown> = { name: "vesk", version: "1.0.2", identifier: "com.vesk.app" };
      if (op in answers) return { ok: true, value: answers[op] };
    }
    return { ok: false, error: `Command ${name} not found` };
  }

  private eventOperation(op: string, args: Record<string, unknown>): Outcome {
    const event = typeof args.event === "string" ? args.event : null;
    if (event === null) return { ok: false, error: `invalid args \`event\` for command \`${op}\`: expected a string` };
    switch (op) {
      case "listen":
        return { ok: true, value: this.nextListenerId++ };
      case "unlisten":
        return { ok: true, value: null };
      case "emit":
        void this.sink(null, event, args.payload ?? null);
        return { ok: true, value: null };
      case "emit_to": {
        const target = WINDOW_LABELS.find((label) => label === args.target);
        if (target) void this.sink(target, event, args.payload ?? null);
        return { ok: true, value: null };
      }
    }
    return { ok: false, error: `Command plugin:event|${op} not found` };
  }

  /** Runs the steps of a show/hide command when every window it needs exists. */
  private windowCommand(needs: WindowLabel[], steps: () => void): Outcome {
    if (needs.some((label) => this.missing.has(label))) return { ok: false, error: null };
    steps();
    return { ok: true, value: null };
  }

  private show(label: WindowLabel, visible: boolean) {
    const win = this.windows[label];
    win.visible = visible;
    if (visible) win.minimized = false;
    else win.focused = false;
  }

  private commandTable() {
    const s = this.session;
    const str: ArgKind = "string";
    const table: [string, [string, ArgKind][], Body][] = [
      ["login", [["email", str], ["password", str]], ([email, password]) => s.login(email as string, password as string)],
      ["bootstrap_auth", [], () => s.bootstrapAuth()],
      ["get_token", [], () => s.getToken()],
      ["set_token", [["tokenValue", str]], ([token]) => s.setToken(token as string)],
      ["delete_token", [], () => s.deleteToken()],
      ["save_user", [["user", { record: UserShape }]], ([user]) => s.saveJson(KEYS.user, user)],
      ["get_user", [], () => s.getUser()],
      ["save_companies", [["companies", { list: CompanyShape }]], ([list]) => s.saveJson(KEYS.companies, list)],
      ["get_companies", [], () => s.getList(KEYS.companies, CompanyShape)],
      ["save_current_company_id", [["id", str]], ([id]) => s.saveCurrentCompanyId(id as string)],
      ["get_current_company_id", [], () => s.getCurrentCompanyId()],
      ["save_user_access", [["access", { list: CompanyAccessShape }]], ([list]) => s.saveJson(KEYS.access, list)],
      ["get_user_access", [], () => s.getList(KEYS.access, CompanyAccessShape)],
      [
        "save_tabs_state",
        [["companyId", str], ["state", { record: TabsStateShape }]],
        ([id, state]) => s.saveTabsState(id as string, state),
      ],
      ["load_tabs_state", [["companyId", str]], ([id]) => s.loadTabsState(id as string)],
      ["delete_tabs_state", [["companyId", str]], ([id]) => s.deleteTabsState(id as string)],
      [
        "save_ui_pref",
        [["companyId", str], ["key", str], ["value", "any"]],
        ([id, key, value]) => s.saveUiPref(id as string, key as string, value),
      ],
      ["get_ui_prefs", [["companyId", str]], ([id]) => s.getUiPrefs(id as string)],
      ["delete_ui_prefs", [["companyId", str]], ([id]) => s.deleteUiPrefs(id as string)],
      [
        "save_login_creds",
        [["email", str], ["password", str]],
        ([email, password]) => s.saveLoginCreds(email as string, password as string),
      ],
      ["get_login_creds", [], () => s.getLoginCreds()],
      [
        "show_main_window",
        [],
        () =>
          this.windowCommand(["splashscreen", "main"], () => {
            this.show("splashscreen", false);
            this.show("main", true);
            void this.sink(null, "main:refresh", null);
          }),
      ],
      [
        "show_splash_window",
        [],
        () =>
          this.windowCommand(["main", "splashscreen", "PIP"], () => {
            this.show("PIP", false);
            void this.sink(null, "pip:visibility", false);
            this.show("main", false);
            this.show("splashscreen", true);
            void this.sink(null, "splashscreen:refresh", null);
          }),
      ],
      [
        "show_pip_window",
        [],
        () =>
          this.windowCommand(["PIP"], () => {
            this.show("PIP", true);
            this.windows.PIP.focused = true;
            void this.sink(null, "pip:visibility", true);
          }),
      ],
      [
        "hide_pip_window",
        [],
        () =>
          this.windowCommand(["PIP"], () => {
            this.show("PIP", false);
            void this.sink(null, "pip:visibility", false);
          }),
      ],
      ["is_pip_visible", [], () => ({ ok: true, value: !this.missing.has("PIP") && this.windows.PIP.visible })],
      ["start_mic_command", [], () => ({ ok: true, value: null })],
      // Pages reach the server straight in the browser tests: there is never a carried request to stop.
      ["relay_cancel", [["id", str]], () => ({ ok: true, value: null })],
    ];
    return new Map(table.map(([name, args, body]) => [name, { args, body }]));
  }

  private applySeed(seed: HostSeed) {
    const { store } = this;
    if (seed.token !== undefined) store.set(KEYS.token, seed.token);
    if (seed.user) store.setJson(KEYS.user, seed.user);
    if (seed.companies) store.setJson(KEYS.companies, seed.companies);
    if (seed.currentCompanyId !== undefined) store.set(KEYS.currentCompany, seed.currentCompanyId);
    if (seed.access) store.setJson(KEYS.access, seed.access);
    if (seed.loginCreds) store.setJson(KEYS.loginCreds, seed.loginCreds);
    if (seed.legacyTabs) store.setJson(KEYS.legacyTabs, seed.legacyTabs);
    for (const [id, state] of Object.entries(seed.tabs ?? {})) store.setJson(KEYS.tabs(id), state);
    for (const [id, prefs] of Object.entries(seed.uiPrefs ?? {})) store.setJson(KEYS.uiPrefs(id), prefs);
  }
}
