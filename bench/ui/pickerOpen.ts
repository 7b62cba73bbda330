// The document picker opening on 100 documents until its grid is drawn, against the same opening
// on 10. Each sample is a fresh main page on the journal's manual form, so the picker loads the
// company's list on opening, as it does for a user.
import type { App } from "../../ui/e2e/support/app";
import { KEYS } from "../../ui/e2e/support/host/credentialStore";
import { alternate } from "./alternate";
import { arm, openMainPage, result } from "./benchApp";
import { fillTo } from "./documents";
import type { Comparison } from "./stats";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const FEW = { company: "2", count: 10 };
const MANY = { company: "1", count: 100 };

/** How many tiles the picker shows for a company (the library lists a recent range). */
async function shownTiles(app: App, company: string): Promise<number> {
  app.host.store.set(KEYS.currentCompany, company);
  const page = await openMainPage(app, "/ais/entries", "text=New Entry");
  await page.getByRole("button", { name: "New Entry" }).click();
  await page.getByRole("button", { name: /Attach Document/ }).click();
  await page.locator(".dms-picker-grid > .dms-picker-tile:not(.dms-picker-skeleton)").first().waitFor();
  const count = await page.locator(".dms-picker-grid > .dms-picker-tile").count();
  await page.close();
  return count;
}

async function openPicker(app: App, side: { company: string; count: number }): Promise<number> {
  app.host.store.set(KEYS.currentCompany, side.company);
  const page = await openMainPage(app, "/ais/entries", "text=New Entry");
  await page.getByRole("button", { name: "New Entry" }).click();
  const attach = ".ais-docs > button";
  await page.locator(attach).waitFor();
  await arm(page, {
    trigger: { kind: "click", selector: attach },
    until: [{ selector: `.dms-picker-grid > .dms-picker-tile:nth-child(${side.count})` }],
    timeoutMs: 20_000,
  });
  await page.locator(attach).click();
  const ms = await result(page);
  await page.close();
  return ms;
}

export async function pickerOpen(app: App, runs: number, warmups: number): Promise<Comparison> {
  await app.host.signIn(ADMIN.email, ADMIN.password, MANY.company);
  const token = app.host.store.get(KEYS.token)!;
  await fillTo(app, token, MANY.company, MANY.count);
  await fillTo(app, token, FEW.company, FEW.count);
  const many = { company: MANY.company, count: await shownTiles(app, MANY.company) };
  const few = { company: FEW.company, count: await shownTiles(app, FEW.company) };
  const samples = await alternate(
    runs,
    warmups,
    async () => [await openPicker(app, many)],
    async () => [await openPicker(app, few)],
  );
  return {
    name: "Document picker: opening on 100 documents",
    measured: { label: `${many.count} documents, click to the grid's last tile`, samples: samples.measured },
    baseline: { label: `${few.count} documents, click to the grid's last tile`, samples: samples.baseline },
    target: 2,
  };
}
