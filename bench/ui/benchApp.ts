// The harness's app with the bench's probe in every page, one fresh main page per sample.
import type { Page } from "playwright-core";
import { startApp, type App } from "../../ui/e2e/support/app";
import { installProbe, PROBE, type Measurement, type Probe } from "./pageProbe";

const QUIET_FRAMES = 2;

/** Starts the app (one headless Chromium), runs `body` and always closes the browser. */
export async function withBenchApp<T>(body: (app: App) => Promise<T>): Promise<T> {
  const app = await startApp();
  try {
    await app.context.addInitScript(installProbe, PROBE);
    // The first page was opened before the probe existed; every sample opens its own.
    await app.page.close();
    return await body(app);
  } finally {
    await app.close();
  }
}

/** Opens a fresh main page at `path` and waits until `ready` is drawn and the page is quiet. */
export async function openMainPage(app: App, path: string, ready: string): Promise<Page> {
  const page = await app.openWindow("index.html", path);
  await page.locator(ready).first().waitFor({ state: "visible" });
  await settle(page);
  return page;
}

/** No network for a while (lazy pages loaded), then a couple of drawn frames. */
export async function settle(page: Page): Promise<void> {
  await page.waitForLoadState("networkidle");
  await page.evaluate(async (frames) => {
    for (let i = 0; i < frames; i++) await new Promise(requestAnimationFrame);
  }, QUIET_FRAMES);
}

type ProbeWindow = Window & Record<typeof PROBE, Probe>;

export function arm(page: Page, measurement: Measurement): Promise<void> {
  return page.evaluate(([name, m]) => (window as unknown as ProbeWindow)[name as typeof PROBE].arm(m), [PROBE, measurement] as const);
}

export function result(page: Page): Promise<number> {
  return page.evaluate((name) => (window as unknown as ProbeWindow)[name as typeof PROBE].result(), PROBE);
}
