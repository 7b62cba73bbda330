// The library at /dms/main with 100 documents until its last card is drawn, against the same page
// with 10. Each sample is a fresh main page on another document page, so the library mounts and
// loads the company's list as it does when a user opens it.
import type { App } from "../../ui/e2e/support/app";
import { KEYS } from "../../ui/e2e/support/host/credentialStore";
import { alternate } from "./alternate";
import { arm, openMainPage, result } from "./benchApp";
import { fillTo } from "./documents";
import type { Comparison } from "./stats";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const MANY = { company: "1", count: 100 };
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

export async function libraryCards(app: App, runs: number, warmups: number): Promise<Comparison> {
  await app.host.signIn(ADMIN.email, ADMIN.password, MANY.company);
  const token = app.host.store.get(KEYS.token)!;
  await fillTo(app, token, MANY.company, MANY.count);
  await fillTo(app, token, FEW.company, FEW.count);
  const many = await lastCard(app, MANY.company);
  const few = await lastCard(app, FEW.company);
  const samples = await alternate(
    runs,
    warmups,
    async () => [await openLibrary(app, MANY.company, many.id)],
    async () => [await openLibrary(app, FEW.company, few.id)],
  );
  return {
    name: "Library: /dms/main on 100 documents",
    measured: { label: `${many.count} cards, navigation to the last card drawn`, samples: samples.measured },
    baseline: { label: `${few.count} cards, navigation to the last card drawn`, samples: samples.baseline },
    target: 1.5,
  };
}
