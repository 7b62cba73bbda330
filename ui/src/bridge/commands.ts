// One map types every host command: its arguments and its resolution.
import type {
  AuthPayload,
  Company,
  CompanyAccess,
  SavedCreds,
  SignInReply,
  TabsState,
  UiPrefs,
  User,
} from "./records";

type NoArgs = Record<string, never>;

export interface Commands {
  login: { args: { email: string; password: string }; reply: SignInReply };
  bootstrap_auth: { args: NoArgs; reply: AuthPayload | null };
  get_token: { args: NoArgs; reply: string | null };
  set_token: { args: { tokenValue: string }; reply: boolean };
  delete_token: { args: NoArgs; reply: null };
  save_user: { args: { user: User }; reply: boolean };
  get_user: { args: NoArgs; reply: User | null };
  save_companies: { args: { companies: Company[] }; reply: boolean };
  get_companies: { args: NoArgs; reply: Company[] | null };
  save_current_company_id: { args: { id: string }; reply: boolean };
  get_current_company_id: { args: NoArgs; reply: string | null };
  save_user_access: { args: { access: CompanyAccess[] }; reply: boolean };
  get_user_access: { args: NoArgs; reply: CompanyAccess[] | null };
  save_tabs_state: { args: { companyId: string; state: TabsState }; reply: boolean };
  load_tabs_state: { args: { companyId: string }; reply: TabsState | null };
  delete_tabs_state: { args: { companyId: string }; reply: boolean };
  save_ui_pref: { args: { companyId: string; key: string; value: unknown }; reply: boolean };
  get_ui_prefs: { args: { companyId: string }; reply: UiPrefs };
  delete_ui_prefs: { args: { companyId: string }; reply: boolean };
  save_login_creds: { args: SavedCreds; reply: boolean };
  get_login_creds: { args: NoArgs; reply: SavedCreds | null };
  show_main_window: { args: NoArgs; reply: null };
  show_splash_window: { args: NoArgs; reply: null };
  show_pip_window: { args: NoArgs; reply: null };
  hide_pip_window: { args: NoArgs; reply: null };
  is_pip_visible: { args: NoArgs; reply: boolean };
  start_mic_command: { args: NoArgs; reply: null };
  /** Stops a request the host carries for the page, named by its X-Vesk-Request-Id. */
  relay_cancel: { args: { id: string }; reply: null };
}

export type CommandName = keyof Commands;

export interface Size {
  width: number;
  height: number;
}
export interface Position {
  x: number;
  y: number;
}
export interface Monitor {
  name: string | null;
  position: Position;
  size: Size;
  scale_factor: number;
}

/** The shell's own operations, checked by the host against the window's permissions. */
export interface ShellOperations {
  "plugin:window|minimize": { args: NoArgs; reply: null };
  "plugin:window|maximize": { args: NoArgs; reply: null };
  "plugin:window|unmaximize": { args: NoArgs; reply: null };
  "plugin:window|internal_toggle_maximize": { args: NoArgs; reply: null };
  "plugin:window|is_maximized": { args: NoArgs; reply: boolean };
  "plugin:window|is_visible": { args: NoArgs; reply: boolean };
  "plugin:window|show": { args: NoArgs; reply: null };
  "plugin:window|hide": { args: NoArgs; reply: null };
  "plugin:window|close": { args: NoArgs; reply: null };
  "plugin:window|start_dragging": { args: NoArgs; reply: null };
  "plugin:window|set_size": { args: Size; reply: null };
  "plugin:window|set_position": { args: Position; reply: null };
  "plugin:window|set_always_on_top": { args: { value: boolean }; reply: null };
  "plugin:window|outer_size": { args: NoArgs; reply: Size };
  "plugin:window|inner_size": { args: NoArgs; reply: Size };
  "plugin:window|outer_position": { args: NoArgs; reply: Position };
  "plugin:window|inner_position": { args: NoArgs; reply: Position };
  "plugin:window|scale_factor": { args: NoArgs; reply: number };
  "plugin:window|current_monitor": { args: NoArgs; reply: Monitor | null };
  "plugin:window|primary_monitor": { args: NoArgs; reply: Monitor | null };
  "plugin:event|listen": { args: { event: string }; reply: number };
  "plugin:event|unlisten": { args: { event: string; id: number }; reply: null };
  "plugin:event|emit": { args: { event: string; payload: unknown }; reply: null };
  "plugin:event|emit_to": { args: { target: string; event: string; payload: unknown }; reply: null };
}

export type OperationName = keyof ShellOperations;
