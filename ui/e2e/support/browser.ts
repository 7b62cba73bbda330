// The headless Chromium the browser tests drive: one for the run, started by the global set-up,
// and one of its own for a test whose launch flags differ (a fake camera).
import { chromium, type Browser, type BrowserServer } from "playwright-core";

const CHROMIUM_ARGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
  "--disable-quic",
];
const CLOSE_TIMEOUT_MS = 10_000;

/** A headless Chromium of its own, for the run or for one test whose launch flags differ. */
export function launchBrowser(extraArgs: string[] = []): Promise<BrowserServer> {
  return chromium.launchServer({ executablePath: "/usr/bin/chromium", headless: true, args: [...CHROMIUM_ARGS, ...extraArgs] });
}

/**
 * Ends a test's connection, which closes the contexts it made; a browser of the test's own is
 * closed too, and its process killed when it does not close in time.
 */
export async function closeBrowser(server: BrowserServer | null, browser: Browser | null): Promise<void> {
  const closing = (async () => {
    await browser?.close().catch(() => undefined);
    await server?.close();
  })().then(() => true, () => false);
  const inTime = await Promise.race([closing, new Promise<false>((done) => setTimeout(() => done(false), CLOSE_TIMEOUT_MS))]);
  if (!inTime) await server?.kill().catch(() => undefined);
}

