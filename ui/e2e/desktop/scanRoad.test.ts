// A scan saved from the real desktop program: WebKitGTK's mock camera under Xvfb, the shipped UI
// bundle, a private keyring and the sandbox server. The test executable switches the mock camera on.
// Run: VESK_XVFB_APP=/path/to/build/host/tests/vesk_xvfb_app npx vitest run -c e2e/desktop/vitest.config.ts;
// skipped without it. The bundle is the one the same build packed for vesk.
import { resolve } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { eventually } from "./support/waits";
import { ADMIN, signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import type { Sandbox } from "./support/sandboxServer";

const APP = process.env.VESK_XVFB_APP;
const UPLOAD_PATH = "/api/v1/companies/1/dms/documents";

// Places on the main window (900 × 600) at /dms/scan.
const mainAt = { shutter: [550, 552], stepButton: [665, 566], save: [834, 150], date: [600, 507] } as const;
const probes = {
  // The middle of the live picture: black until frames arrive, the mock camera's grey after. It can
  // be light before, while the main window still shows another page.
  picture: [300, 240, 200, 60],
  // The left of the shutter's ring: grey while it is disabled, white once the camera's stream is live.
  shutterRing: [526, 548, 6, 8],
  // The capture step's black ground left of the camera buttons, where pages drawn before it are light.
  captureGround: [300, 575, 80, 15],
  // The edit step's wide orange button: "APPLY CROP" reaches further left than "CONTINUE".
  stepButton: [640, 556, 40, 20],
  applyLeftEdge: [613, 556, 4, 20],
  // The fields step's white form panel where the edit step is black.
  fieldsPanel: [520, 300, 340, 12],
  // The middle of the fields step's page to save, on its black panel.
  savedPicture: [300, 340, 80, 30],
  // The right end of the sidebar's "Scan" row: dark while the scan page is open.
  scanRow: [150, 230, 25, 14],
} as const;
type Rect = [number, number, number, number];
// Only a safety net for each wait: the edit step waits for OpenCV's several megabytes of WASM, and
// every step takes several times longer on a busy machine.
const STEP_LIMIT_MS = 180_000;

describe.skipIf(!APP)("scan road in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;
  const click = (win: WindowInfo, [x, y]: readonly [number, number]) => app.click(win, x, y);
  const brightness = (rect: readonly number[]) => app.brightness(main, ...(rect as Rect));
  const redness = (rect: readonly number[]) => app.redness(main, [...rect] as Rect);
  const uploads = async () => (await sandbox.requests()).filter((r) => r.method === "POST" && r.path === UPLOAD_PATH);

  beforeAll(async () => {
    const camera = { VESK_TEST_ASSET_BLOB: resolve(APP!, "../../../ui-assets.blob"), VESK_TEST_MOCK_CAMERA: "1" };
    ({ session, sandbox, app } = await startDesktopProgram(APP!, camera));
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("opens the company at the scan page with the live picture", async () => {
    await storeLastRoute(session, "1", "/dms/scan");
    main = await signInToMainWindow(app, "1");
    // The scan page is open, its shutter enabled (the stream is live) and the camera's frames shown.
    const live = async () =>
      (await brightness(probes.scanRow)) < 0.3 &&
      (await brightness(probes.captureGround)) < 0.1 &&
      (await brightness(probes.shutterRing)) > 0.9 &&
      (await brightness(probes.picture)) > 0.3;
    await eventually(live, "the live picture", STEP_LIMIT_MS);
    await app.screenshot("scan01-live");
  }, 2 * STEP_LIMIT_MS);

  it("takes one picture of the camera's frames on a double click, applies the crop and continues to the fields", async () => {
    // A second press while the first picture is taken, after the camera has stopped, took an empty
    // black one in its place.
    await app.doubleClick(main, ...mainAt.shutter);
    await eventually(async () => (await redness(probes.stepButton)) > 0.3 && (await redness(probes.applyLeftEdge)) > 0.3, "the edit step's Apply", STEP_LIMIT_MS);
    await app.screenshot("scan02-edit");
    expect(await brightness(probes.picture)).toBeGreaterThan(0.3);
    await click(main, mainAt.stepButton);
    await eventually(async () => (await redness(probes.stepButton)) > 0.3 && (await redness(probes.applyLeftEdge)) < 0.1, "Continue", STEP_LIMIT_MS);
    await app.screenshot("scan03-applied");
    await click(main, mainAt.stepButton);
    await eventually(async () => (await brightness(probes.fieldsPanel)) > 0.9, "the fields step", STEP_LIMIT_MS);
    await eventually(async () => (await brightness(probes.savedPicture)) > 0.3, "the page to save", STEP_LIMIT_MS);
    await app.screenshot("scan04-fields");
  }, 3 * STEP_LIMIT_MS);

  it("saves the scan as one upload with the date typed, its thumbnail and four previews", async () => {
    expect(await uploads()).toEqual([]);
    // Typed over the day shown, as a user types a date.
    await click(main, mainAt.date);
    await app.type("15/12/2026");
    await app.screenshot("scan04b-date");
    await click(main, mainAt.save);
    const [upload] = await eventually(async () => {
      const sent = await uploads();
      return sent.length > 0 && sent[0].status !== null ? sent : undefined;
    }, "the upload", STEP_LIMIT_MS);
    expect(upload.status).toBe(201);
    expect(upload.body.fields).toEqual(expect.arrayContaining(["file", "thumb_b64", "preview_sm", "preview_md", "preview_lg", "preview_xl"]));
    // A saved scan leaves the scan page for the library.
    await eventually(async () => (await brightness(probes.scanRow)) > 0.8, "the library", STEP_LIMIT_MS);
    await app.screenshot("scan05-saved");
    expect(await uploads()).toHaveLength(1);
    expect((await sandbox.newestDocument(ADMIN, "1")).custom_fields).toMatchObject({ date: "2026-12-15" });
  }, 2 * STEP_LIMIT_MS);
});
