// Main window ready: from the host's "main:refresh" to the first render of the company's restored
// route, against rendering the same route on a page whose session is already in memory. Every
// sample is a fresh page, so both sides load the route's code cold.
import type { App } from "../../ui/e2e/support/app";
import { alternate } from "./alternate";
import { arm, openMainPage, result } from "./benchApp";
import type { Condition } from "./pageProbe";
import type { Comparison } from "./stats";
import { clearStore, invoiceWorkspace, writeSession } from "./workspace";

const ROUTE = "/ais/ledger?account=411";
const ROUTE_RENDERED: Condition = { selector: "main h1", text: "General Ledger" };
const STRIP_READY = '.vesk-tab-row [data-tab-path="/ais"]';
const TABS = 5;
const TIMEOUT_MS = 20_000;

/** A page loaded before sign-in; the login window's hand-over then shows it with a session. */
async function fromRefresh(app: App): Promise<number> {
  clearStore(app.host.store);
  const page = await openMainPage(app, "/", STRIP_READY);
  try {
    await arm(page, { trigger: { kind: "event", event: "main:refresh" }, until: [ROUTE_RENDERED], timeoutMs: TIMEOUT_MS });
    writeSession(app.host.store, { last_route: ROUTE }, invoiceWorkspace(TABS));
    const shown = await app.host.handle("splashscreen", "show_main_window", {});
    if (!shown.ok) throw new Error(`show_main_window was refused: ${JSON.stringify(shown.error)}`);
    return await result(page);
  } finally {
    await page.close();
  }
}

/** A page that loaded the same session at start and stayed home; then the route is opened. */
async function withSessionInMemory(app: App): Promise<number> {
  clearStore(app.host.store);
  writeSession(app.host.store, {}, invoiceWorkspace(TABS));
  const page = await openMainPage(app, "/", STRIP_READY);
  try {
    await arm(page, { trigger: { kind: "navigate", path: ROUTE }, until: [ROUTE_RENDERED], timeoutMs: TIMEOUT_MS });
    return await result(page);
  } finally {
    await page.close();
  }
}

export async function mainWindowReady(app: App, runs: number, warmups: number): Promise<Comparison> {
  const samples = await alternate(
    runs,
    warmups,
    async () => [await fromRefresh(app)],
    async () => [await withSessionInMemory(app)],
  );
  return {
    name: "Main window ready",
    measured: { label: '"main:refresh" to the restored route\'s first render', samples: samples.measured },
    baseline: { label: "same route rendered with the session in memory", samples: samples.baseline },
    target: 1.5,
  };
}
