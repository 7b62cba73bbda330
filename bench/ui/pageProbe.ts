// The bench's marks inside the page, added as an init script before the app's own scripts. One
// measurement at a time: it starts at a trigger (a host event arriving, a click on an element, or
// a router navigation the probe makes itself) and ends at the first DOM commit in which every
// condition holds, after forcing style and layout so that their cost is counted too.
// The function is serialised into the page, so it must not reach anything outside itself.

export const PROBE = "__veskBench";

export interface Condition {
  selector: string;
  /** When given, some element matching the selector must have exactly this text. */
  text?: string;
}

export type Trigger =
  | { kind: "event"; event: string }
  | { kind: "click"; selector: string }
  | { kind: "navigate"; path: string };

export interface Measurement {
  trigger: Trigger;
  until: Condition[];
  timeoutMs: number;
}

export interface Probe {
  /** Arms one measurement; a "navigate" trigger fires at once. */
  arm(measurement: Measurement): void;
  /** Milliseconds from the trigger to the commit that satisfied every condition. */
  result(): Promise<number>;
}

export function installProbe(name: string): void {
  if (window.top !== window) return;
  let pending: Promise<number> | null = null;

  const holds = (conditions: Condition[]) =>
    conditions.every(({ selector, text }) => {
      const found = [...document.querySelectorAll(selector)];
      return text === undefined ? found.length > 0 : found.some((element) => element.textContent === text);
    });

  const arm = ({ trigger, until, timeoutMs }: Measurement) => {
    pending = new Promise<number>((resolve, reject) => {
      let startedAt: number | null = null;
      const cleanups: (() => void)[] = [];
      const finish = (outcome: () => void) => {
        for (const cleanup of cleanups) cleanup();
        outcome();
      };
      const check = () => {
        if (startedAt === null || !holds(until)) return;
        void document.body.getBoundingClientRect();
        const endedAt = performance.now();
        finish(() => resolve(endedAt - (startedAt as number)));
      };
      const start = () => {
        if (startedAt !== null) return;
        startedAt = performance.now();
        const observer = new MutationObserver(check);
        observer.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
        cleanups.push(() => observer.disconnect());
      };

      const timer = setTimeout(
        () => finish(() => reject(new Error(`no commit met ${JSON.stringify(until)} within ${timeoutMs} ms (started: ${startedAt !== null})`))),
        timeoutMs,
      );
      cleanups.push(() => clearTimeout(timer));

      if (trigger.kind === "event") {
        const onEvent = (event: Event) => {
          const detail = (event as CustomEvent).detail;
          if (typeof detail !== "string") return;
          if ((JSON.parse(detail) as { event?: unknown }).event === trigger.event) start();
        };
        document.addEventListener("vesk:event", onEvent, true);
        cleanups.push(() => document.removeEventListener("vesk:event", onEvent, true));
      } else if (trigger.kind === "click") {
        const onClick = (event: Event) => {
          if (event.target instanceof Element && event.target.closest(trigger.selector)) start();
        };
        document.addEventListener("click", onClick, true);
        cleanups.push(() => document.removeEventListener("click", onClick, true));
      } else {
        // The router follows history's popstate, as it does for the back and forward buttons.
        start();
        history.pushState(null, "", trigger.path);
        window.dispatchEvent(new PopStateEvent("popstate", { state: null }));
        check();
      }
    });
    pending.catch(() => undefined);
  };

  const probe: Probe = {
    arm,
    result: () => pending ?? Promise.reject(new Error("no measurement armed")),
  };
  Object.defineProperty(window, name, { value: probe });
}
