// Viewer window, next document: a press on "next" until the next picture's load event, against a
// bare fetch of the same bytes with the same header into an <img> in the same page.
import type { Page } from "playwright-core";
import type { App } from "../../ui/e2e/support/app";
import { KEYS } from "../../ui/e2e/support/host/credentialStore";
import { alternate } from "./alternate";
import type { Comparison } from "./stats";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const COMPANY = "1";
const RECEIPT = "2";

/** A second picture beside the seeded receipt, so "next" always lands on a new image. */
async function uploadCopy(app: App, token: string): Promise<string> {
  const base = `${app.sandbox.url}/api/v1/companies/${COMPANY}/dms/documents`;
  const auth = { Authorization: `Bearer ${token}` };
  const bytes = await (await fetch(`${base}/${RECEIPT}/raw?size=full`, { headers: auth })).arrayBuffer();
  const form = new FormData();
  form.append("title", "Reçu copie.png");
  form.append("doc_type", "receipt");
  form.append("file", new Blob([bytes], { type: "image/png" }), "recu-copie.png");
  const created = (await (await fetch(base, { method: "POST", headers: auth, body: form })).json()) as { id: string };
  return String(created.id);
}

function pressNext(page: Page): Promise<number> {
  return page.evaluate(
    () =>
      new Promise<number>((resolve) => {
        const button = document.querySelector<HTMLButtonElement>('.pip-bar button[aria-label="Next"]')!;
        const start = performance.now();
        const onLoad = (event: Event) => {
          if (!(event.target as Element).matches?.(".pip-image-box img")) return;
          document.removeEventListener("load", onLoad, true);
          resolve(performance.now() - start);
        };
        document.addEventListener("load", onLoad, true);
        button.click();
      }),
  );
}

function bareFetch(page: Page, url: string, token: string): Promise<number> {
  return page.evaluate(
    async ([address, bearer]) => {
      const start = performance.now();
      const response = await fetch(address, { headers: { Authorization: `Bearer ${bearer}` } });
      const src = URL.createObjectURL(await response.blob());
      const img = document.createElement("img");
      await new Promise((done) => {
        img.onload = done;
        img.src = src;
        document.body.append(img);
      });
      const ms = performance.now() - start;
      img.remove();
      URL.revokeObjectURL(src);
      return ms;
    },
    [url, token] as const,
  );
}

export async function pipNext(app: App, runs: number, warmups: number): Promise<Comparison> {
  await app.host.signIn(ADMIN.email, ADMIN.password, COMPANY);
  const token = app.host.store.get(KEYS.token)!;
  const copy = await uploadCopy(app, token);
  const page = await app.openWindow("pici_n_pic.html");
  const doc = (id: string, title: string) => ({ id, clientId: "", clientName: "", title, mimeType: "image/png", thumb: null });
  await page.locator(".pip-empty").waitFor();
  await app.host.push(
    "pip:load",
    { docs: [doc(RECEIPT, "Reçu caisse 0042.png"), doc(copy, "Reçu copie.png")], currentId: RECEIPT, token, companyId: COMPANY, baseUrl: "", clients: [] },
    "PIP",
  );
  await page.locator(".pip-image-box img").waitFor();
  const raw = (id: string) => `${app.sandbox.url}/api/v1/companies/${COMPANY}/dms/documents/${id}/raw?size=full`;
  let next = copy;
  const samples = await alternate(
    runs,
    warmups,
    async () => [await pressNext(page)],
    async () => {
      next = next === copy ? RECEIPT : copy;
      return [await bareFetch(page, raw(next), token)];
    },
  );
  await page.close();
  return {
    name: "Viewer window: next document",
    measured: { label: "press on next to the next picture's load event", samples: samples.measured },
    baseline: { label: "bare fetch with the same header into an <img>", samples: samples.baseline },
    target: 1.5,
  };
}
