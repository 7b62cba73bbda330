// Holds the page's requests to one address until the test lets them go, so a test can make an
// answer arrive after a newer one and then check the page once it has read the late answer,
// with no fixed delay that would pass on a slow machine even when the fault is back.
import type { Page } from "playwright-core";

export interface HeldRoute {
  /**
   * Lets the held requests go and resolves once the page has received the first answer whole, or
   * at once when the page gave the request up (a newer one superseded it).
   */
  release(): Promise<void>;
}

/** Holds the requests to `url` (only those of `method` when one is given: a list's reads, not its writes). */
export async function holdRoute(page: Page, url: RegExp, method?: string): Promise<HeldRoute> {
  let open!: () => void;
  const gate = new Promise<void>((done) => (open = done));
  const held = (request: { method(): string; url(): string }) => url.test(request.url()) && (method === undefined || request.method() === method);
  let givenUp!: () => void;
  const abandoned = new Promise<void>((done) => (givenUp = done));
  page.on("requestfailed", (request) => {
    if (held(request)) givenUp();
  });
  await page.route(url, async (route) => {
    if (held(route.request())) await gate;
    // A request the page gave up meanwhile cannot be continued; there is nothing left to send.
    await route.continue().catch(() => undefined);
  });
  return {
    async release() {
      const finished = page.waitForEvent("requestfinished", held).catch(() => undefined);
      open();
      await Promise.race([finished, abandoned]);
      await settled(page);
    },
  };
}

/**
 * Resolves after the page has run the tasks already queued and painted twice: by then an answer
 * it received has been read and what it changes is on screen.
 */
export async function settled(page: Page): Promise<void> {
  for (let round = 0; round < 2; round++) {
    await page.evaluate(
      () => new Promise<void>((done) => requestAnimationFrame(() => setTimeout(done, 0))),
    );
  }
}
