// What each view shows in the desktop program is what it read for its own question: the journal
// page whose load fails shows none of the statements page's journal rows, the general ledger's
// summary holds the movements between its two dates (its export too), and after a company switch
// the ledger asks for no account until the new company's chart is there.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { ADMIN, LOGIN, openUserMenu, pickCompany, signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import type { Sandbox } from "./support/sandboxServer";
import { freshFolder, waitForSaveDialog } from "./support/saveDialog";
import { workbookRows } from "./support/spreadsheets";
import { eventually } from "./support/waits";

const BINARY = process.env.VESK_BINARY;
const COMPANY_1 = "/api/v1/companies/1";
const COMPANY_2 = "/api/v1/companies/2";

// Places on the main window (900 × 600, English, left to right).
const at = {
  journalEntries: [82, 129],
  financialStatements: [99, 498],
  generalLedgerTab: [625, 167],
  from: [316, 240],
  to: [494, 240],
  summaryExcel: [653, 281],
  switchCompany: [62, 218],
} as const;
type Rect = readonly [number, number, number, number];
const probes = {
  // The journal page's "Could not load — …" line, red.
  loadFailed: [380, 258, 340, 12] as Rect,
  // The journal page's list below that line: rows of entries would be drawn there.
  listBody: [230, 350, 640, 220] as Rect,
  // The statements journal's rows.
  statementRows: [215, 340, 660, 190] as Rect,
} as const;

describe.skipIf(!BINARY)("each view shows what it read for its own question, in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;
  const click = ([x, y]: readonly [number, number]) => app.click(main, x, y);
  const darkness = async (rect: Rect) => 1 - (await app.pixels(main, rect)).min;
  const logged = async (method: string, path: string) => (await sandbox.requests()).filter((r) => r.method === method && r.path === path);

  async function sandboxGet<T>(path: string): Promise<T> {
    return (await (await sandbox.callAs(ADMIN, path)).json()) as T;
  }

  /** Types a DD/MM/YYYY day into a date field, as a user would. */
  async function typeDay(place: readonly [number, number], day: string) {
    await click(place);
    await app.key("Delete");
    await app.type(day.replaceAll("/", ""));
  }

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("a journal page whose answer cannot be read shows none of the statements page's journal rows", async () => {
    await storeLastRoute(session, "1", "/ais/statements");
    main = await signInToMainWindow(app, "1");
    await eventually(async () => (await darkness(probes.statementRows)) > 0.5, "the statements page's journal rows", 60_000);
    await app.screenshot("vw01-statements-journal");

    const unreadable = { id: 1, date: "2026-01-05", label: "Vente comptoir", lines: [{ id: 1, account_num: "411", debit: "12,5", credit: 0 }], total_debit: "12,5", total_credit: 0 };
    await sandbox.failNext({ method: "GET", path: `${COMPANY_1}/entries`, status: 200, body: { data: [unreadable], page: 1, limit: 10, total: 1 } });
    await click(at.journalEntries);
    await eventually(async () => (await app.redness(main, probes.loadFailed)) > 0.05, "Could not load on the journal page", 30_000);
    await app.screenshot("vw02-journal-failed");
    expect((await logged("GET", `${COMPANY_1}/entries`)).map((r) => r.query.limit?.[0])).toEqual(["50", "10"]);
    // Nothing under the failure: the statements page's five rows are not drawn as the journal's.
    expect(await darkness(probes.listBody)).toBeLessThan(0.3);
  });

  it("the general ledger's summary holds the opening balance, the movements between its two dates and the closing balance, and its workbook the same", async () => {
    await click(at.financialStatements);
    await eventually(async () => (await darkness(probes.statementRows)) > 0.5, "the statements page", 30_000);
    await click(at.generalLedgerTab);
    await typeDay(at.from, "01/01/2026");
    await typeDay(at.to, "31/12/2026");
    const asked = await eventually(
      async () => (await logged("GET", `${COMPANY_1}/trial-balance`)).find((r) => r.query.from?.[0] === "2026-01-01" && r.query.date?.[0] === "2026-12-31" && r.status === 200),
      "the summary's trial balance of 2026",
      30_000,
    );
    expect(asked.query.leaf).toEqual(["false"]);
    await eventually(async () => (await darkness(probes.statementRows)) > 0.5, "the summary's rows", 30_000);
    await app.screenshot("vw03-general-ledger-2026");

    // The server's own figures for the year, and for all time: the two differ for 411.
    type Lines = { accounts: { account_num: string; total_debit: number | string; total_credit: number | string; is_aggregate?: boolean }[] };
    const own = (tb: Lines) => tb.accounts.find((a) => a.account_num === "411" && !a.is_aggregate)!;
    const year = own(await sandboxGet<Lines>(`${COMPANY_1}/trial-balance?from=2026-01-01&date=2026-12-31&leaf=false`));
    const allTime = own(await sandboxGet<Lines>(`${COMPANY_1}/trial-balance?date=2026-12-31&leaf=false`));
    expect(Number(allTime.total_debit)).not.toBe(Number(year.total_debit));

    await click(at.summaryExcel);
    const dialog = await waitForSaveDialog(session);
    expect(await dialog.suggestedName()).toBe("GrandLivre_2026-01-01_2026-12-31.xlsx");
    const saved = await dialog.saveInto(await freshFolder("vesk-general-ledger-xlsx"));
    const { rows } = await workbookRows(saved);
    expect(rows.some((row) => row[0] === "2026-01-01 → 2026-12-31")).toBe(true);
    // Opening, the year's debit and credit, closing: the closing is all time's balance, the opening what lies before the year.
    const closing = Math.round((Number(allTime.total_debit) - Number(allTime.total_credit)) * 100);
    const opening = closing - Math.round((Number(year.total_debit) - Number(year.total_credit)) * 100);
    expect(rows.find((row) => row[0] === "411")?.slice(2, 6)).toEqual([opening / 100, Number(year.total_debit), Number(year.total_credit), closing / 100]);
  });

  it("after a company switch, the ledger asks for no account until the new company's chart is there, then its first", async () => {
    await storeLastRoute(session, "2", "/ais/ledger");
    const chart = `${COMPANY_2}/accounts`;
    await sandbox.failNext({ method: "GET", path: chart, effect: "hold" });
    await openUserMenu(app, main);
    await click(at.switchCompany);
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the company screen");
    main = await pickCompany(app, login, "2");
    await eventually(async () => (await logged("GET", chart)).length > 0, "the new company's chart asked for", 60_000);
    await app.screenshot("vw04-ledger-chart-held");

    const released = (await (await fetch(`${sandbox.origin}/__sandbox/release`, { method: "POST" })).json()) as { released: number };
    expect(released.released).toBe(1);
    const ledgers = async () => (await sandbox.requests()).filter((r) => r.path.startsWith(`${COMPANY_2}/ledger/`)).map((r) => r.path.split("/").pop());
    await eventually(async () => (await ledgers()).length > 0, "the first account's ledger", 30_000);
    await app.screenshot("vw05-ledger-first-account");
    // No account outside the new company's chart was asked for while it came.
    expect(await ledgers()).toEqual(["101"]);
  });
});
