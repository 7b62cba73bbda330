// Tab strip with many open tabs: a click on a tab until the strip shows it active and its page is
// drawn, with 200 open tabs against the same switch with 5. Both sides switch back and forth
// between the same two invoice tabs, so the routed page costs the same on both.
import type { Page } from "playwright-core";
import type { App } from "../../ui/e2e/support/app";
import { alternate } from "./alternate";
import { arm, openMainPage, result, settle } from "./benchApp";
import type { Comparison } from "./stats";
import { clearStore, invoicePath, invoiceWorkspace, serveWorkspace, writeSession } from "./workspace";

const FEW = 5;
const MANY = 200;
const TIMEOUT_MS = 10_000;
/** Longer than the tab store's save debounce, so a switch never shares its time with a save. */
const PAUSE_MS = 600;

const tabSelector = (n: number) => `.vesk-tab-row [data-tab-path="${invoicePath(n)}"]`;

async function switchOnce(page: Page, target: number): Promise<number> {
  const selector = tabSelector(target);
  await arm(page, {
    trigger: { kind: "click", selector },
    until: [{ selector: `${selector}[data-active]` }, { selector: "main p", text: `ID: ${target}` }],
    timeoutMs: TIMEOUT_MS,
  });
  await page.locator(selector).click();
  const ms = await result(page);
  await page.waitForTimeout(PAUSE_MS);
  await settle(page);
  return ms;
}

export async function tabSwitch(app: App, runs: number, switches: number, warmupSwitches: number): Promise<Comparison> {
  let tabCount = FEW;
  serveWorkspace(app.host, () => invoiceWorkspace(tabCount));

  const switchesWith = async (count: number): Promise<number[]> => {
    tabCount = count;
    clearStore(app.host.store);
    writeSession(app.host.store, {});
    const page = await openMainPage(app, invoicePath(1), tabSelector(2));
    try {
      const shown = await page.locator(".vesk-tab-row [data-tab-path]").count();
      if (shown !== count) throw new Error(`the strip shows ${shown} tabs, expected ${count}`);
      const samples: number[] = [];
      for (let i = 0; i < warmupSwitches + switches; i++) {
        const ms = await switchOnce(page, i % 2 === 0 ? 2 : 1);
        if (i >= warmupSwitches) samples.push(ms);
      }
      return samples;
    } finally {
      await page.close();
    }
  };

  const samples = await alternate(runs, 0, () => switchesWith(MANY), () => switchesWith(FEW));
  return {
    name: "Tab switch",
    measured: { label: `switch with ${MANY} open tabs`, samples: samples.measured },
    baseline: { label: `switch with ${FEW} open tabs`, samples: samples.baseline },
    target: 2,
  };
}
