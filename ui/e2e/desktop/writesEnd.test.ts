// A journal save in the desktop program that does not end well: the server refuses it, its answer
// is lost after the entry was stored, or the server's process is paused. The window says so (a
// red band for a refusal, an amber one for "may have been saved"), the typed entry stays, and the
// next save finds a stored entry instead of posting it twice; an entry changed after a lost answer
// is posted again only when the user says so. Signing out while a post is held asks first.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { ADMIN, signInToMainWindow, signOutFromMenu, storeLastRoute } from "./support/mainWindow";
import { eventually } from "../support/processes";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;
const ENTRIES = "/api/v1/companies/1/entries";

// Places on the main window (900 × 600) at the journal.
const at = { newEntry: [568, 135], label: [647, 233], saveEntry: [779, 566], form: [500, 420] } as const;
const probes = {
  // The dark "New Entry" button of the list; the form's header has a light "Cancel" there.
  newEntryButton: [530, 124, 80, 22],
  // The balance pill: grey "Unbalanced", green "Balanced".
  balancePill: [762, 506, 76, 18],
  // The band over the form that tells how the save ended.
  band: [240, 178, 560, 22],
  // The label field's typed text, below a band of one line or two (right of the field's caption).
  labelText: [500, 262, 50, 60],
  // The Save button's label, before any band.
  saveLabel: [735, 558, 90, 16],
  // The white inner margin at the left of a question centred in the window (420 px wide).
  questionMargin: [244, 286, 12, 28],
} as const;
const BAND_TOP = 160;
const BAND_BOTTOM = 240;
// The Save button's column, searched from the window's foot once the form is scrolled down.
const SAVE_X = 760;

type Rect = readonly [number, number, number, number];

describe.skipIf(!BINARY)("a journal save that does not end well in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;
  const click = ([x, y]: readonly [number, number]) => app.click(main, x, y);

  /** The band's kind from its colours: a refusal is red, an uncertain end amber, an entry found green. */
  async function band(): Promise<"red" | "amber" | "green" | "none"> {
    // The band sits under the page's title, over the form or the list.
    for (let top = BAND_TOP; top <= BAND_BOTTOM; top += 8) {
      const { r, g, b } = await app.colour(main, [probes.band[0], top, probes.band[2], 8]);
      if (g - b > 0.025 && r - b > 0.04) return "amber";
      if (r - g > 0.02 && Math.abs(g - b) < 0.02) return "red";
      if (g - r > 0.03 && g - b > 0.01) return "green";
    }
    return "none";
  }
  const bandIs = (kind: Awaited<ReturnType<typeof band>>, what: string, timeoutMs = 30_000) => eventually(async () => (await band()) === kind, what, timeoutMs);
  const darkness = async (rect: Rect) => 1 - (await app.pixels(main, rect)).min;

  async function storedLabels(search: string): Promise<string[]> {
    const answer = await sandbox.callAs(ADMIN, `${ENTRIES}?limit=100&search=${encodeURIComponent(search)}`);
    return ((await answer.json()) as { data: { label: string }[] }).data.map((entry) => entry.label);
  }

  const posts = async () => (await sandbox.requests()).filter((r) => r.method === "POST" && r.path === ENTRIES).map((r) => r.status);

  async function typeEntry(label: string, amount = "250"): Promise<void> {
    await click(at.newEntry);
    await eventually(async () => (await app.brightness(main, ...probes.newEntryButton)) > 0.8, "the entry form", 60_000);
    await click(at.label);
    await app.type(label);
    await app.key("Return");
    await app.type("626");
    await app.key("Return", "Return", "Return");
    await app.type(amount);
    await app.key("Return", "Return");
    await app.type("c512");
    await app.key("Return", "Return", "Return");
    await app.type(amount);
    await eventually(async () => (await app.redness(main, [...probes.balancePill])) < -0.05, "the Balanced pill", 60_000);
  }

  /** Presses Save wherever a band over the form has pushed it: the form scrolled to its foot, the dark button found. */
  async function pressSave(): Promise<void> {
    await app.scroll(main, ...at.form, 10);
    const y = await eventually(async () => {
      for (let row = 596; row > 420; row -= 4) if ((await app.brightness(main, SAVE_X, row, 40, 4)) < 0.35) return row;
      return undefined;
    }, "the Save button");
    await app.click(main, SAVE_X + 20, y - 8);
    await app.scroll(main, ...at.form, -10);
  }

  /** Types new amounts over both lines' from the label: Enter to the first line's debit, ↓ to the second's credit. */
  async function changeAmounts(amount: string): Promise<void> {
    await app.scroll(main, ...at.form, -10);
    // The label's typed text, wherever the band above the form has pushed it.
    const [x, top, width, height] = probes.labelText;
    const y = await eventually(async () => {
      for (let row = top; row < top + height; row += 2) if ((await app.pixels(main, [x, row, width, 2])).min < 0.5) return row;
      return undefined;
    }, "the typed label");
    await app.click(main, x + width / 2, y + 2);
    await app.key("Return", "Return", "Return", "Return");
    await app.type(amount);
    await app.key("Down");
    await app.type(amount);
  }

  /** A question over the page: the page dimmed behind it (its light header button), the question's white margin. */
  async function questionShown(): Promise<boolean> {
    const header = await app.brightness(main, ...probes.newEntryButton);
    return header > 0.3 && header < 0.75 && (await app.pixels(main, probes.questionMargin)).min > 0.9;
  }

  const entryAmounts = async (label: string) => {
    const answer = await sandbox.callAs(ADMIN, `${ENTRIES}?limit=100&search=${encodeURIComponent(label)}`);
    return ((await answer.json()) as { data: { total_debit: number }[] }).data.map((entry) => entry.total_debit);
  };

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
    await storeLastRoute(session, "1", "/ais/entries");
    main = await signInToMainWindow(app, "1");
    await app.waitForDark(main, [...probes.newEntryButton], 0.4, "the New Entry button");
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("tells a refusal in red and keeps the entry typed", async () => {
    await typeEntry("Timbres refus");
    await sandbox.clearLog();
    await sandbox.failNext({ method: "POST", path: ENTRIES, status: 500 });
    await click(at.saveEntry);
    await bandIs("red", "the red band of the refusal");
    await app.screenshot("w01-refused");
    expect(await posts()).toEqual([500]);
    expect(await darkness(probes.labelText)).toBeGreaterThan(0.5);
  });

  it("tells a lost answer in amber; the next save finds the entry stored and posts nothing", async () => {
    await sandbox.failNext({ method: "POST", path: ENTRIES, effect: "lose_answer" });
    await pressSave();
    await bandIs("amber", "the amber band of a save that may have been stored");
    await app.screenshot("w02-lost");
    expect(await posts()).toEqual([500, 201]);
    expect(await darkness(probes.labelText)).toBeGreaterThan(0.5);
    await pressSave();
    await app.waitForDark(main, [...probes.newEntryButton], 0.4, "the list after the second save");
    await app.screenshot("w03-found");
    await bandIs("green", "the list with the entry found stored");
    expect(await posts()).toEqual([500, 201]);
    expect(await storedLabels("Timbres refus")).toEqual(["Timbres refus"]);
  });

  it("with the server paused, says it saves, then that the server did not answer, and keeps the entry", async () => {
    await typeEntry("Timbres pause");
    const idle = await app.pixels(main, probes.saveLabel);
    await sandbox.clearLog();
    sandbox.pause();
    try {
      await click(at.saveEntry);
      // "Saving…" in place of "Save Entry" on the button.
      await eventually(async () => Math.abs((await app.pixels(main, probes.saveLabel)).mean - idle.mean) > 0.01, "the Saving… label", 20_000);
      await app.screenshot("w04-saving");
      await bandIs("amber", "the amber band of a save the server did not answer", 60_000);
      await app.screenshot("w05-not-answered");
      expect(await darkness(probes.labelText)).toBeGreaterThan(0.5);
    } finally {
      sandbox.resume();
    }
    // The server may store the held post once it runs again: the next save looks before it posts.
    await pressSave();
    await eventually(async () => (await app.brightness(main, ...probes.newEntryButton)) < 0.4, "the list after the second save", 60_000);
    expect(await storedLabels("Timbres pause")).toEqual(["Timbres pause"]);
  });

  it("after a lost answer and changed amounts, names the stored entry and asks; keeping only it posts nothing", async () => {
    await typeEntry("Vente comptant", "5000");
    await sandbox.clearLog();
    await sandbox.failNext({ method: "POST", path: ENTRIES, effect: "lose_answer" });
    await pressSave();
    await bandIs("amber", "the amber band of a save that may have been stored");
    expect(await posts()).toEqual([201]);
    await changeAmounts("5500");
    await app.screenshot("w06-changed");
    // Both amounts changed, or Save would refuse the unbalanced entry and ask nothing.
    await pressSave();
    await eventually(questionShown, "the question naming the stored entry", 30_000);
    await app.screenshot("w07-asked");
    expect(await posts()).toEqual([201]);
    // The question's second button: "Keep only the stored one".
    await app.key("shift+Tab", "space");
    await app.waitForDark(main, [...probes.newEntryButton], 0.4, "the list after keeping only the stored entry");
    await bandIs("green", "the list with the entry found stored");
    await app.screenshot("w08-kept");
    expect(await posts()).toEqual([201]);
    expect(await entryAmounts("Vente comptant")).toEqual([5000]);
  });

  it("signing out while a post is held asks first; staying keeps the session, and the post lands in the journal", async () => {
    await typeEntry("Timbres sortie");
    await sandbox.clearLog();
    await sandbox.failNext({ method: "POST", path: ENTRIES, effect: "hold" });
    const idle = await app.pixels(main, probes.saveLabel);
    await click(at.saveEntry);
    await eventually(async () => Math.abs((await app.pixels(main, probes.saveLabel)).mean - idle.mean) > 0.01, "the Saving… label", 20_000);
    await eventually(async () => (await sandbox.requests()).some((r) => r.method === "POST" && r.path === ENTRIES), "the post at the server");

    await signOutFromMenu(app, main);
    await eventually(questionShown, "the question naming the post before signing out", 30_000);
    await app.screenshot("w09-sign-out-asked");
    // Escape stays: nothing is signed out.
    await app.key("Escape");
    await eventually(async () => !(await questionShown()), "the question closed");
    const token = await session.exec("sh", ["-c", "secret-tool search --all service vesk_app key auth_token 2>&1; true"]);
    expect(token).toContain("attribute.key = auth_token");

    expect((await fetch(`${sandbox.origin}/__sandbox/release`, { method: "POST" })).status).toBe(200);
    await app.waitForDark(main, [...probes.newEntryButton], 0.4, "the list after the held post landed");
    expect(await storedLabels("Timbres sortie")).toEqual(["Timbres sortie"]);
  });
});
