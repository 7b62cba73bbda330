// In the desktop program the library offers no sample correspondents or members as the company's
// own: with the correspondents' read failed, the filter menu holds "all" and the reason only; with
// the members' read failed, the share pop-up says so in red with Retry, which lists the members;
// the viewer's header shows the avatar of the member a document is shared with.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { describe, it } from "vitest";
import type { WindowInfo } from "./support/desktopDriver";
import { programPerSuite } from "./support/desktopProgram";
import { ADMIN, clickUntil, signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import { eventually } from "./support/waits";

const BINARY = process.env.VESK_BINARY;
const CLIENTS = "/api/v1/companies/1/dms/clients";
const MEMBERS = "/api/v1/companies/1/members";

// Places on the main window (900 × 600) at the library.
const at = { clientFilter: [527, 174], firstCardShare: [443, 556], retry: [491, 248] } as const;
type Rect = readonly [number, number, number, number];
const probes = {
  // The menu's first line, "Tous les clients": over the page's plain background once closed.
  menuFirstRow: [478, 210, 150, 16] as Rect,
  // The menu's second and third lines: the reason in grey text on the menu's white.
  menuNote: [478, 242, 188, 42] as Rect,
  // Under the reason: the first card's teal picture, which a menu of sample rows would cover.
  belowMenu: [490, 310, 40, 40] as Rect,
  // The share pop-up's members list: the red "Could not load" line.
  membersFailed: [228, 240, 222, 16] as Rect,
} as const;

describe.skipIf(!BINARY)("the library shows only what the company stores, in the desktop program", () => {
  const program = programPerSuite(BINARY!, ({ session }) => storeLastRoute(session, "1", "/dms/main"));
  let main: WindowInfo;

  const reads = async (path: string, status: number) => (await program.sandbox.requests()).filter((r) => r.method === "GET" && r.path === path && r.status === status).length;
  const stats = (rect: Rect) => program.app.pixels(main, rect);
  const membersFailed = async () => (await program.app.redness(main, [...probes.membersFailed])) > 0.05;

  it("a failed correspondents read leaves the filter menu with the reason, no sample rows", async () => {
    await program.sandbox.failNext({ method: "GET", path: CLIENTS, status: 500 });
    main = await signInToMainWindow(program.app, "1");
    await eventually(async () => (await reads(CLIENTS, 500)) === 1, "the correspondents' failed read");
    await eventually(async () => (await stats(probes.belowMenu)).mean < 0.6, "the first card's picture");
    await clickUntil(program.app, main, at.clientFilter, async () => {
      const note = await stats(probes.menuNote);
      return note.mean > 0.85 && note.min < 0.7;
    }, "the menu's reason in grey on white");
    await program.app.screenshot("s01-correspondents-failed");
    await eventually(async () => (await stats(probes.belowMenu)).mean < 0.6, "the card still seen under the short menu");
    await program.app.click(main, ...at.clientFilter);
    await eventually(async () => (await stats(probes.menuFirstRow)).min > 0.9, "the menu closed");
  });

  it("a failed members read is told in the share pop-up, and Retry lists the members", async () => {
    await program.sandbox.failNext({ method: "GET", path: MEMBERS, status: 500 });
    await program.app.click(main, ...at.firstCardShare);
    await eventually(async () => (await reads(MEMBERS, 500)) === 1, "the members' failed read");
    await eventually(membersFailed, "the red \"Could not load\" line in the pop-up", 30_000);
    await program.app.screenshot("s02-members-failed");
    await program.app.click(main, ...at.retry);
    await eventually(async () => (await reads(MEMBERS, 200)) === 1, "the members read again");
    await eventually(async () => !(await membersFailed()), "the members listed in place of the failure", 30_000);
    await program.app.screenshot("s03-members-listed");
  });
});

describe.skipIf(!BINARY)("the viewer names the people a document is shared with, in the desktop program", () => {
  const program = programPerSuite(BINARY!, ({ session }) => storeLastRoute(session, "1", "/dms/main/view/1"));

  it("shows the avatar of the member the document is shared with", async () => {
    const call = async (path: string, init: RequestInit = {}) => (await fetch(`${program.sandbox.origin}${path}`, { ...init, headers: { "Content-Type": "application/json", ...init.headers } })).json();
    const { token } = (await call("/api/auth/login", { method: "POST", body: JSON.stringify(ADMIN) })) as { token: string };
    await call("/api/v1/companies/1/dms/documents/1/access", { method: "POST", headers: { Authorization: `Bearer ${token}` }, body: JSON.stringify({ user_id: "2", permission: "read" }) });
    const main = await signInToMainWindow(program.app, "1");
    await eventually(async () => (await program.sandbox.requests()).some((r) => r.method === "GET" && r.path === MEMBERS && r.status === 200), "the members read");
    // The title row's right end: the viewer's white until the member's coloured avatar is drawn.
    await eventually(async () => (await program.app.pixels(main, [810, 136, 80, 26])).min < 0.7, "the shared-with avatar in the header", 30_000);
    await program.app.screenshot("s04-shared-with");
  });
});
