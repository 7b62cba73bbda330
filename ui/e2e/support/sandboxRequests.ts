// The pages' requests to the sandbox that have not ended yet. A test's last click can leave one on
// its way (a search asked for after the typing pause); closing the browser does not stop it from
// reaching the sandbox after the next test has reset it, where it would show in that test's log.
import type { BrowserContext, Request } from "playwright-core";

const SETTLE_BOUND_MS = 5_000;

export interface SandboxRequests {
  /** Resolves once every request sent so far has ended, or after a bound for one held on purpose. */
  settled(): Promise<void>;
}

export function trackSandboxRequests(context: BrowserContext, sandboxUrl: string): SandboxRequests {
  const open = new Set<Request>();
  let ended: (() => void) | null = null;
  const end = (request: Request) => {
    open.delete(request);
    if (open.size === 0) ended?.();
  };
  context.on("request", (request) => {
    if (request.url().startsWith(sandboxUrl)) open.add(request);
  });
  context.on("requestfinished", end);
  context.on("requestfailed", end);
  return {
    settled: async () => {
      if (open.size === 0) return;
      let timer: NodeJS.Timeout | undefined;
      await Promise.race([
        new Promise<void>((done) => (ended = done)),
        new Promise<void>((done) => (timer = setTimeout(done, SETTLE_BOUND_MS))),
      ]);
      clearTimeout(timer);
      ended = null;
    },
  };
}
