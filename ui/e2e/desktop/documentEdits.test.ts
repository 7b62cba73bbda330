// A document's update in the real desktop program when another user changed the document while it
// was open: the window says so before it writes, and writes only its own change on top of theirs
// (their amount and tag stay). The Amount field takes an amount typed the French way.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { ADMIN, signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import { eventually } from "./support/waits";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;
const OTHER = { email: "comptable@vesk.dz", password: "Compta2024!" };
const DOC = "/api/v1/companies/1/dms/documents/1";

// Places on the main window (900 × 600) at the invoice's view, its details scrolled to their foot.
const viewAt = {
  pdfText: [245, 183, 85, 45],
  details: [700, 400],
  reference: [686, 402],
  amount: [686, 454],
  // The sidebar beside the dialog, dimmed while the dialog asks.
  sidebar: [20, 560, 150, 12],
  // The line under the Amount field, where a refused amount is told in red.
  amountRefusal: [515, 476, 210, 8],
} as const;

interface Stored {
  custom_fields: Record<string, unknown>;
  tags: { name: string }[];
}

describe.skipIf(!BINARY)("a document's update over another user's change in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;

  async function asUser(user: typeof ADMIN, method: string, body?: unknown): Promise<unknown> {
    const path = method === "GET" ? `${DOC}/full` : DOC;
    const answer = await sandbox.callAs(user, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    expect(answer.status).toBe(200);
    return answer.json();
  }
  const stored = async () => (await asUser(ADMIN, "GET")) as Stored;

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
    await storeLastRoute(session, "1", "/dms/main/view/1");
    main = await signInToMainWindow(app, "1");
    await eventually(async () => (await app.pixels(main, viewAt.pdfText)).min < 0.4, "the invoice's first page", 60_000);
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  const typeInto = async ([x, y]: readonly [number, number], text: string) => {
    await app.click(main, x, y);
    await app.key("ctrl+a");
    await app.type(text);
    await app.key("Tab");
  };
  const patches = async () => (await sandbox.requests()).filter((r) => r.method === "PATCH" && r.path === DOC);

  it("says another user changed the document, then keeps their amount and tag under its own Reference", async () => {
    await app.scroll(main, ...viewAt.details, 10);
    const undimmed = await app.brightness(main, ...viewAt.sidebar);
    const { custom_fields } = await stored();
    await asUser(OTHER, "PATCH", { custom_fields: { ...custom_fields, amount: "777" }, tag_ids: ["2", "3", "1"] });
    await sandbox.clearLog();

    await typeInto(viewAt.reference, "REF-WR-77");
    await eventually(async () => (await app.brightness(main, ...viewAt.sidebar)) < undimmed - 0.1, "the dialog saying the document changed", 30_000);
    await app.screenshot("e01-changed-since");
    expect(await patches()).toEqual([]);
    await app.key("Return");

    await eventually(async () => (await stored()).custom_fields.ref === "REF-WR-77", "the Reference stored", 30_000);
    const kept = await stored();
    expect(kept.custom_fields.amount).toBe("777");
    expect(kept.tags.map((tag) => tag.name).sort()).toEqual(["fournisseur", "tva", "urgent"]);
    expect((await patches()).map((r) => r.status)).toEqual([200]);
    await app.screenshot("e02-stored");
  });

  it("declined over another user's Reference, shows theirs and never sends its own with the next change", async () => {
    await app.scroll(main, ...viewAt.details, 10);
    const undimmed = await app.brightness(main, ...viewAt.sidebar);
    const { custom_fields } = await stored();
    await asUser(OTHER, "PATCH", { custom_fields: { ...custom_fields, ref: "THEIRS" } });
    await sandbox.clearLog();

    await typeInto(viewAt.reference, "MINE");
    await eventually(async () => (await app.brightness(main, ...viewAt.sidebar)) < undimmed - 0.1, "the dialog asking about the Reference", 30_000);
    // Closed without writing over theirs.
    await app.key("Escape");
    await eventually(async () => (await app.brightness(main, ...viewAt.sidebar)) > undimmed - 0.05, "the dialog closed", 30_000);
    expect(await patches()).toEqual([]);

    await typeInto(viewAt.amount, "2 000,00");
    await eventually(async () => (await stored()).custom_fields.amount === "2000.00", "the amount stored as 2000.00", 30_000);
    expect((await stored()).custom_fields.ref).toBe("THEIRS");
    expect((await patches()).map((r) => r.status)).toEqual([200]);
    await app.screenshot("e04-declined-kept-theirs");
  });

  it("stores an amount typed the French way, and refuses on the field one it cannot read", async () => {
    // Their tag made the tag box taller: at the details' foot the fields are where they were. The
    // declined change's amount is the one PATCH logged before.
    await app.scroll(main, ...viewAt.details, 10);
    await typeInto(viewAt.amount, "1 234,56");
    await eventually(async () => (await stored()).custom_fields.amount === "1234.56", "the amount stored as 1234.56", 30_000);
    expect((await patches()).length).toBe(2);

    const calm = await app.redness(main, viewAt.amountRefusal);
    await typeInto(viewAt.amount, "12,345");
    await eventually(async () => (await app.redness(main, viewAt.amountRefusal)) > calm + 0.03, "the refusal under the Amount field", 30_000);
    await app.screenshot("e03-amount-refused");
    expect((await patches()).length).toBe(2);
    expect((await stored()).custom_fields.amount).toBe("1234.56");
  });
});
