// startApp: a fresh browser context showing one of the built pages, with the test host playing the
// native host and the sandbox playing the ERP server.
import { chromium, type Browser, type BrowserContext, type Page } from "playwright-core";
import { inject } from "vitest";
import { closeBrowser, launchBrowser, LOOPBACK_HOSTS } from "./browser";
import { HostModel, type HostSeed, type WindowLabel } from "./host/hostModel";
import { EVENT_HOOK, HOST_BINDING, installRelay } from "./relay";
import { resetSandbox } from "./sandbox";
import { trackSandboxRequests } from "./sandboxRequests";

export type PageName = "index.html" | "splashscreen.html" | "pici_n_pic.html";

const LABEL_OF: Record<PageName, WindowLabel> = {
  "index.html": "main",
  "splashscreen.html": "splashscreen",
  "pici_n_pic.html": "PIP",
};


export interface StartOptions {
  seed?: HostSeed;
  /** Signs in against the sandbox before the page loads, as the login window would have. */
  signIn?: { email: string; password: string; companyId?: string };
  page?: PageName;
  /** Path the main page opens at ("/" by default); the static server answers it with index.html. */
  path?: string;
  viewport?: { width: number; height: number };
  timezoneId?: string;
  /** A y4m file played as the camera; the camera is granted without asking. */
  camera?: string;
}

export interface SandboxClient {
  /** Origin of the sandbox, e.g. "http://127.0.0.1:40123". */
  url: string;
  reset(): Promise<void>;
  /** The sandbox's request log. */
  log(): Promise<unknown>;
}

export interface App {
  page: Page;
  host: HostModel;
  sandbox: SandboxClient;
  context: BrowserContext;
  /** The address pages are served from. */
  appUrl: string;
  /** Uncaught errors and console errors of every page, for assertions. */
  pageErrors: string[];
  /** Requests to anything but loopback: refused, and listed here. */
  blockedRequests: string[];
  /** Opens another window's page in the same browser, sharing the host. */
  openWindow(name: PageName, path?: string): Promise<Page>;
  pageOf(label: WindowLabel): Page | undefined;
  close(): Promise<void>;
}

function urlOf(appUrl: string, name: PageName, path?: string): string {
  if (name === "index.html") return `${appUrl}${path ?? "/"}`;
  return `${appUrl}/${name}`;
}

export async function startApp(options: StartOptions = {}): Promise<App> {
  const appUrl = inject("veskAppUrl");
  const sandboxUrl = inject("veskSandboxUrl");
  await resetSandbox(sandboxUrl);

  const host = new HostModel(sandboxUrl, options.seed);
  if (options.signIn) await host.signIn(options.signIn.email, options.signIn.password, options.signIn.companyId);

  // A camera is a launch flag, so those tests get a browser of their own; the others share the
  // run's browser, each in a fresh context (its own storage, cache and permissions).
  const server = options.camera
    ? await launchBrowser([
        "--use-fake-device-for-media-stream",
        "--use-fake-ui-for-media-stream",
        `--use-file-for-fake-video-capture=${options.camera}`,
      ])
    : null;
  let browser: Browser | null = null;
  try {
    browser = await chromium.connect(server?.wsEndpoint() ?? inject("veskBrowserEndpoint"));
    const context = await browser.newContext({
      viewport: options.viewport ?? { width: 1280, height: 800 },
      timezoneId: options.timezoneId ?? "Africa/Algiers",
      locale: "en-US",
    });
    const sandboxRequests = trackSandboxRequests(context, sandboxUrl);
    const windows = new Map<Page, WindowLabel>();
    const pageErrors: string[] = [];
    const blockedRequests: string[] = [];
    // Everything the pages load comes from the bundle or the sandbox, both on loopback; the browser
    // refuses the rest, and each refusal is listed (not what a page's own content policy stopped).
    context.on("requestfailed", (request) => {
      const url = new URL(request.url());
      const outside = (url.protocol === "http:" || url.protocol === "https:") && !LOOPBACK_HOSTS.includes(url.hostname);
      if (outside && request.failure()?.errorText !== "csp") blockedRequests.push(request.url());
    });

    await context.exposeBinding(HOST_BINDING, async (source, text: string) => {
      const request = JSON.parse(text) as { id: number; cmd: string; args: unknown };
      const label = windows.get(source.page);
      const outcome = label
        ? await host.handle(label, request.cmd, request.args)
        : { ok: false as const, error: "this page is not one of the app's windows" };
      return JSON.stringify(
        outcome.ok ? { id: request.id, ok: true, value: outcome.value ?? null } : { id: request.id, ok: false, error: outcome.error ?? null },
      );
    });
    await context.addInitScript(installRelay, { binding: HOST_BINDING, hook: EVENT_HOOK });

    host.connect(async (target, event, payload) => {
      const text = JSON.stringify({ event, payload });
      const pages = [...windows].filter(([page, label]) => !page.isClosed() && (target === null || label === target));
      await Promise.all(
        pages.map(([page]) =>
          page
            .evaluate(([hook, detail]) => (window as unknown as Record<string, (t: string) => void>)[hook]?.(detail), [EVENT_HOOK, text] as const)
            .catch(() => undefined),
        ),
      );
    });

    const openWindow = async (name: PageName, path?: string) => {
      const page = await context.newPage();
      windows.set(page, LABEL_OF[name]);
      page.on("pageerror", (error) => pageErrors.push(`${LABEL_OF[name]}: ${error.message}`));
      page.on("console", (message) => {
        if (message.type() === "error") pageErrors.push(`${LABEL_OF[name]}: ${message.text()}`);
      });
      await page.goto(urlOf(appUrl, name, path));
      return page;
    };

    const page = await openWindow(options.page ?? "index.html", options.path);
    return {
      page,
      host,
      context,
      appUrl,
      pageErrors,
      blockedRequests,
      sandbox: {
        url: sandboxUrl,
        reset: () => resetSandbox(sandboxUrl),
        log: async () => (await fetch(`${sandboxUrl}/__sandbox/requests`)).json(),
      },
      openWindow,
      pageOf: (label) => [...windows].find(([candidate, l]) => l === label && !candidate.isClosed())?.[0],
      close: async () => {
        await sandboxRequests.settled();
        await closeBrowser(server, browser);
      },
    };
  } catch (error) {
    await closeBrowser(server, browser);
    throw error;
  }
}
