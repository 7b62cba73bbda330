// Holds the page's requests to one address until the test lets them go, so a test can make an
// answer arrive after a newer one and then check the page once it has read the late answer,
// with no fixed delay that would pass on a slow machine even when the fault is back.
import type { Page } from "playwright-core";

export interface HeldRoute {
  /** Lets the held requests go and resolves once the page has received the first answer whole. */
  release(): Promise<void>;
}

/** Holds the requests to `url` (only those of `method` when one is given: a list's reads, not its writes). */
export async function holdRoute(page: Page, url: RegExp, method?: string): Promise<HeldRoute> {
  let open!: () => void;
  const gate = new Promise<void>((done) => (open = done));
  const held = (request: { method(): string; url(): string }) => url.test(request.url()) && (method === undefined || request.method() === method);
  await page.route(url, async (route) => {
    if (held(route.request())) await gate;
    await route.continue();
  });
  return {
    async release() {
      const finished = page.waitForEvent("requestfinished", held);
      open();
      await finished;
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
