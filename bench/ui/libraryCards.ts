// The library at /dms/main with 100 (and then 1,000) documents until the last card it draws is in
// the page, against the same page with 10. The library draws only the cards near the view, so the
// last card drawn is the last one of the first screen. Each sample is a fresh main page on another
// document page, so the library mounts and loads the company's list as it does when a user opens it.
import type { App } from "../../ui/e2e/support/app";
import { KEYS } from "../../ui/e2e/support/host/credentialStore";
import { alternate } from "./alternate";
import { arm, openMainPage, result } from "./benchApp";
import { fillTo } from "./documents";
import type { Comparison } from "./stats";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const MANY = { company: "1", count: 100 };
const THOUSAND = { company: "1", count: 1000 };
const FEW = { company: "2", count: 10 };
const START = "/dms/settings";
const CARD = '[data-testid="doc-card"]';

/** The id of the last card the library draws for a company, and how many cards it draws. */
async function lastCard(app: App, company: string): Promise<{ id: string; count: number }> {
  app.host.store.set(KEYS.currentCompany, company);
  const page = await openMainPage(app, "/dms/main", CARD);
  const ids = await page.locator(CARD).evaluateAll((cards) => cards.map((card) => card.getAttribute("data-id") ?? ""));
  await page.close();
  return { id: ids.at(-1)!, count: ids.length };
}

async function openLibrary(app: App, company: string, last: string): Promise<number> {
  app.host.store.set(KEYS.currentCompany, company);
  const page = await openMainPage(app, START, "text=DMS Settings");
  await arm(page, { trigger: { kind: "navigate", path: "/dms/main" }, until: [{ selector: `${CARD}[data-id="${last}"]` }], timeoutMs: 20_000 });
  const ms = await result(page);
  await page.close();
  return ms;
}

async function compare(app: App, many: { company: string; count: number }, runs: number, warmups: number, target: number): Promise<Comparison> {
  await app.host.signIn(ADMIN.email, ADMIN.password, many.company);
  const token = app.host.store.get(KEYS.token)!;
  await fillTo(app, token, many.company, many.count);
  await fillTo(app, token, FEW.company, FEW.count);
  const drawnMany = await lastCard(app, many.company);
  const drawnFew = await lastCard(app, FEW.company);
  const samples = await alternate(
    runs,
    warmups,
    async () => [await openLibrary(app, many.company, drawnMany.id)],
    async () => [await openLibrary(app, FEW.company, drawnFew.id)],
  );
  return {
    name: `Library: /dms/main on ${many.count.toLocaleString("en-US")} documents`,
    measured: { label: `${many.count} documents (${drawnMany.count} cards drawn), navigation to the last card drawn`, samples: samples.measured },
    baseline: { label: `${FEW.count} documents (${drawnFew.count} cards drawn), navigation to the last card drawn`, samples: samples.baseline },
    target,
  };
}

export const libraryCards = (app: App, runs: number, warmups: number) => compare(app, MANY, runs, warmups, 1.5);

/** Company 1 filled to 1,000 documents against the same 10. */
export const libraryThousandCards = (app: App, runs: number, warmups: number) => compare(app, THOUSAND, runs, warmups, 2);
