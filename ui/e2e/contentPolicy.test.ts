// Each window's page refuses what would reach outside the bundle and the ERP server: a picture,
// sound, video, a script, a request and a frame from another address never leave the page, while
// the window's own screen still works. Strings never run as code, except in the main window, where
// OpenCV's glue needs it.
import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { startApp, type App, type PageName } from "./support/app";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const OUTSIDE = "http://192.0.2.7";
const slow = { timeout: 20_000 };

// Tries every kind of outside load and answers once the page has refused each of them.
function tryOutside(page: Page): Promise<string[]> {
  return page.evaluate(async (outside) => {
    const refused: string[] = [];
    const all = new Promise<void>((resolve) => {
      document.addEventListener("securitypolicyviolation", (event) => {
        refused.push(event.effectiveDirective);
        if (refused.length === 6) resolve();
      });
    });
    const add = (tag: string, attrs: Record<string, string>) => {
      const element = document.createElement(tag);
      for (const [name, value] of Object.entries(attrs)) element.setAttribute(name, value);
      document.body.append(element);
    };
    add("img", { src: `${outside}/pixel.png` });
    add("video", { src: `${outside}/clip.mp4`, autoplay: "" });
    add("audio", { src: `${outside}/sound.mp3`, autoplay: "" });
    add("script", { src: `${outside}/code.js` });
    add("iframe", { src: `${outside}/frame.html` });
    void fetch(`${outside}/data.json`).catch(() => undefined);
    await all;
    return refused.sort();
  }, OUTSIDE);
}

// Whether the page runs a string as code; a string timer runs in the page's own context, where
// code evaluated by the test itself would not be held to the policy.
const evaluates = (page: Page) =>
  page.evaluate(
    () =>
      new Promise<boolean>((resolve) => {
        document.addEventListener("securitypolicyviolation", (event) => event.blockedURI === "eval" && resolve(false));
        (window as unknown as { ran: () => void }).ran = () => resolve(true);
        // eslint-disable-next-line no-implied-eval -- the probe of the policy itself
        setTimeout("window.ran()", 0);
      }),
  );

const windows: Array<[string, PageName, boolean, (page: Page) => Promise<unknown>]> = [
  ["the main window", "index.html", true, (page) => page.getByRole("heading", { level: 1 }).first().waitFor(slow)],
  ["the login window", "splashscreen.html", false, (page) => page.getByPlaceholder("Email address").waitFor(slow)],
  ["the viewer window", "pici_n_pic.html", false, (page) => page.locator(".pip-empty", { hasText: "No documents" }).waitFor(slow)],
];

describe("the pages' content policy", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it.each(windows)("%s loads nothing from outside and still shows its screen", async (_, name, opencv, screenShown) => {
    app = await startApp({ page: name, signIn: name === "splashscreen.html" ? undefined : ADMIN });
    await screenShown(app.page);
    expect(await tryOutside(app.page)).toEqual(["connect-src", "frame-src", "img-src", "media-src", "media-src", "script-src-elem"]);
    expect(await evaluates(app.page)).toBe(opencv);
    expect(app.blockedRequests).toEqual([]);
    // The page's own work breaks no rule: every refusal is one of the outside loads above.
    expect(app.pageErrors.filter((message) => /Content Security Policy/.test(message) && !message.includes(OUTSIDE) && !message.includes("Evaluating a string"))).toEqual([]);
  });
});
