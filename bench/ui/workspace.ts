// The session and tab workspaces the bench seeds into the test host.
import type { SerializedTab, TabsState } from "../../ui/src/bridge/records";
import { frameSeed } from "../../ui/e2e/frame.session";
import type { CredentialStore } from "../../ui/e2e/support/host/credentialStore";
import { KEYS } from "../../ui/e2e/support/host/credentialStore";
import type { HostModel, HostSeed } from "../../ui/e2e/support/host/hostModel";

/** The signed-in user, two companies with their access, and "c1" as the current company. */
export const COMPANY_ID = "c1";

export const invoicePath = (n: number) => `/ais/test/invoices/${n}`;

/**
 * A workspace of `count` tabs: the accounting module tab, then custom tabs of invoice pages
 * 1, 2, ...; the first invoice is active.
 */
export function invoiceWorkspace(count: number): TabsState {
  const moduleTab: SerializedTab = { id: "/ais", path: "/ais", pinned: false, group_id: null, custom_title: null, is_custom: false };
  const custom = Array.from({ length: count - 1 }, (_, index): SerializedTab => ({
    id: `custom-${1_700_000_000_000 + index}`,
    path: invoicePath(index + 1),
    pinned: false,
    group_id: null,
    custom_title: `Invoice ${index + 1}`,
    is_custom: true,
  }));
  return { open_tabs: [moduleTab, ...custom], closed_history: [], active_path: invoicePath(1), groups: [] };
}

/** Empties the host's credential store, as before any sign-in. */
export function clearStore(store: CredentialStore): void {
  for (const key of Object.keys(store.entries())) store.delete(key);
}

/** Writes what a sign-in leaves in the store: token, user, companies, access, current company, prefs. */
export function writeSession(store: CredentialStore, uiPrefs: Record<string, unknown>, tabs?: TabsState): void {
  const seed: HostSeed = frameSeed();
  const writes: [string, string][] = [
    [KEYS.token, seed.token!],
    [KEYS.user, JSON.stringify(seed.user)],
    [KEYS.companies, JSON.stringify(seed.companies)],
    [KEYS.access, JSON.stringify(seed.access)],
    [KEYS.currentCompany, seed.currentCompanyId!],
    [KEYS.uiPrefs(COMPANY_ID), JSON.stringify(uiPrefs)],
  ];
  if (tabs) writes.push([KEYS.tabs(COMPANY_ID), JSON.stringify(tabs)]);
  for (const [key, text] of writes) {
    if (!store.set(key, text)) throw new Error(`the test host refused the value of "${key}"`);
  }
}

/**
 * The credential store caps one value far below the size of a 200-tab workspace, so the host
 * answers `load_tabs_state` for the bench's company from `workspace()` instead of the store.
 * Every other command, and every other company, still goes to the host as it is.
 */
export function serveWorkspace(host: HostModel, workspace: () => TabsState): void {
  const handle = host.handle.bind(host);
  host.handle = (window, cmd, args) => {
    const companyId = (args as { companyId?: unknown } | null)?.companyId;
    if (cmd === "load_tabs_state" && companyId === COMPANY_ID) return Promise.resolve({ ok: true, value: workspace() });
    return handle(window, cmd, args);
  };
}
