// Viewer window, next document: a press on "next" until the next picture's load event, against a
// bare fetch of the same bytes with the same header into an <img> in the same page. The viewer
// fetches the next document while one shows: a press comes once the viewer's fetches have ended,
// as it does after a user has looked at the picture. The second case presses again as soon as the
// picture has loaded, so that press also waits for whatever of the fetch ahead is left.
import type { Page } from "playwright-core";
import type { App } from "../../ui/e2e/support/app";
import { KEYS } from "../../ui/e2e/support/host/credentialStore";
import { alternate } from "./alternate";
import type { Comparison } from "./stats";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const COMPANY = "1";
const RECEIPT = "2";

/** A copy of the seeded receipt. With three pictures in the list every press lands on a picture
 * fetched ahead, never on one the viewer still holds from before. */
async function uploadCopy(app: App, token: string, title: string): Promise<string> {
  const base = `${app.sandbox.url}/api/v1/companies/${COMPANY}/dms/documents`;
  const auth = { Authorization: `Bearer ${token}` };
  const bytes = await (await fetch(`${base}/${RECEIPT}/raw?size=full`, { headers: auth })).arrayBuffer();
  const form = new FormData();
  form.append("title", title);
  form.append("doc_type", "receipt");
  form.append("file", new Blob([bytes], { type: "image/png" }), "recu-copie.png");
  const created = (await (await fetch(base, { method: "POST", headers: auth, body: form })).json()) as { id: string };
  return String(created.id);
}

/** Times the last of `presses` presses on "next": the first once the viewer's fetches have ended,
 * each other one as soon as the picture before it loaded. */
function pressNext(page: Page, presses: number): Promise<number> {
  return page.evaluate(async (count) => {
    const state = window as unknown as { __pressed?: number; __bare?: number };
    // The viewer's fetches of documents: the shown one and the one ahead, then one per press.
    const viewerFetches = () =>
      performance.getEntriesByType("resource").filter((entry) => entry.name.includes("/raw?")).length - (state.__bare ?? 0);
    while (viewerFetches() < 2 + (state.__pressed ?? 0)) await new Promise(requestAnimationFrame);
    const press = () =>
      new Promise<number>((resolve) => {
        const button = document.querySelector<HTMLButtonElement>('.pip-bar button[aria-label="Next"]')!;
        const start = performance.now();
        const onLoad = (event: Event) => {
          if (!(event.target as Element).matches?.(".pip-image-box img")) return;
          document.removeEventListener("load", onLoad, true);
          resolve(performance.now() - start);
        };
        document.addEventListener("load", onLoad, true);
        state.__pressed = (state.__pressed ?? 0) + 1;
        button.click();
      });
    let ms = 0;
    for (let n = 0; n < count; n++) ms = await press();
    return ms;
  }, presses);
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
      const state = window as unknown as { __bare?: number };
      state.__bare = (state.__bare ?? 0) + 1;
      img.remove();
      URL.revokeObjectURL(src);
      return ms;
    },
    [url, token] as const,
  );
}

async function pipNextCase(app: App, runs: number, warmups: number, presses: number): Promise<Comparison> {
  await app.host.signIn(ADMIN.email, ADMIN.password, COMPANY);
  const token = app.host.store.get(KEYS.token)!;
  const copies = [await uploadCopy(app, token, "Reçu copie 1.png"), await uploadCopy(app, token, "Reçu copie 2.png")];
  const page = await app.openWindow("pici_n_pic.html");
  const doc = (id: string, title: string) => ({ id, clientId: "", clientName: "", title, mimeType: "image/png", thumb: null });
  await page.locator(".pip-empty").waitFor();
  await page.evaluate(() => performance.setResourceTimingBufferSize(10_000));
  await app.host.push(
    "pip:load",
    { docs: [doc(RECEIPT, "Reçu caisse 0042.png"), doc(copies[0]!, "Reçu copie 1.png"), doc(copies[1]!, "Reçu copie 2.png")], currentId: RECEIPT, token, companyId: COMPANY, baseUrl: "", clients: [] },
    "PIP",
  );
  await page.locator(".pip-image-box img").waitFor();
  const raw = (id: string) => `${app.sandbox.url}/api/v1/companies/${COMPANY}/dms/documents/${id}/raw?size=full`;
  const ids = [RECEIPT, ...copies];
  let fetched = 0;
  const samples = await alternate(
    runs,
    warmups,
    async () => [await pressNext(page, presses)],
    async () => {
      fetched = (fetched + 1) % ids.length;
      return [await bareFetch(page, raw(ids[fetched]!), token)];
    },
  );
  await page.close();
  return {
    name: presses === 1 ? "Viewer window: next document" : "Viewer window: next document, pressed as soon as the picture before it loaded",
    measured: { label: presses === 1 ? "press on next to the next picture's load event" : "the second of two presses in a row, to its picture's load event", samples: samples.measured },
    baseline: { label: "bare fetch with the same header into an <img>", samples: samples.baseline },
    target: 1.5,
  };
}

export const pipNext = (app: App, runs: number, warmups: number) => pipNextCase(app, runs, warmups, 1);
export const pipNextAtOnce = (app: App, runs: number, warmups: number) => pipNextCase(app, runs, warmups, 2);
