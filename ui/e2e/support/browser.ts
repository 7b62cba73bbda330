// The headless Chromium the browser tests drive: one for the run, started by the global set-up,
// and one of its own for a test whose launch flags differ (a fake camera).
import { chromium, type Browser, type BrowserServer } from "playwright-core";

// Every name and address but loopback resolves to nothing, so a page reaches only the bundle and
// the sandbox; the browser refuses the rest itself, where a route in the test would pause every
// request of every page for a round trip to the test. Host names as URLs spell them.
export const LOOPBACK_HOSTS = ["127.0.0.1", "localhost", "[::1]"];
// Chromium keeps only the last --disable-features, so this one repeats the driver's own list and
// adds the address bar's pop-ups: each context would otherwise load two browser pages of its own in
// a renderer of their own, which the headless tests never show.
const DISABLED_FEATURES = [
  "AvoidUnnecessaryBeforeUnloadCheckSync",
  "DestroyProfileOnBrowserClose",
  "HttpsUpgrades",
  "HttpsFirstBalancedModeAutoEnable",
  "LensOverlay",
  "MediaRouter",
  "PaintHolding",
  "SuppressFullscreenFromUnfocusedView",
  "ThirdPartyStoragePartitioning",
  "AvoidCorsURLLoaderRestartOnRedirect",
  "OptimizationHints",
  "NetworkTimeServiceQuerying",
  "AimEnabled",
  "PreconnectToSearch",
  "WebUIOmniboxPopup",
  "WebUIOmniboxAimPopup",
];
const CHROMIUM_ARGS = [
  `--disable-features=${DISABLED_FEATURES.join(",")}`,
  `--host-resolver-rules=MAP * ~NOTFOUND, ${LOOPBACK_HOSTS.map((host) => `EXCLUDE ${host.replace(/^\[(.*)\]$/, "$1")}`).join(", ")}`,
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

