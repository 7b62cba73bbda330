import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };

describe("document counts with more documents than one page holds", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  const go = (path: string) =>
    app.page.evaluate((target) => {
      history.pushState(null, "", target);
      dispatchEvent(new PopStateEvent("popstate"));
    }, path);

  it("shows the server's counts for a correspondent, a tag and a month, not those of the loaded page", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/settings" });
    const { page } = app;
    const base = `${app.sandbox.url}/api/v1/companies/1/dms`;
    const login = await fetch(`${app.sandbox.url}/api/auth/login`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(ADMIN) });
    const { token } = (await login.json()) as { token: string };
    const auth = { Authorization: `Bearer ${token}` };
    // The oldest sixty go to one correspondent with two tags, so the newest hundred miss ten of them.
    const upload = async (n: number) => {
      const form = new FormData();
      form.append("title", `Pièce ${n}.txt`);
      form.append("doc_type", "other");
      form.append("file", new Blob([`pièce ${n}`], { type: "text/plain" }), `piece-${n}.txt`);
      if (n <= 60) {
        form.append("client_id", "3");
        form.append("tag_ids", JSON.stringify(["1", "3"]));
      }
      expect((await fetch(`${base}/documents`, { method: "POST", headers: auth, body: form })).status).toBe(201);
    };
    for (let n = 1; n <= 110; n += 1) await upload(n);
    const all = (await (await fetch(`${base}/documents?range=all`, { headers: auth })).json()) as { created_at: string }[];
    const newestMonth = all[0]!.created_at.slice(0, 7);
    const inNewestMonth = all.filter((doc) => doc.created_at.startsWith(newestMonth)).length;
    expect(all.length).toBe(123);

    await go("/dms/main");
    await expect.poll(() => page.getByTestId("library-rows").getAttribute("data-count"), { timeout: 10_000 }).toBe("100");
    await expect.poll(() => page.getByTestId("group-count").first().textContent()).toBe(String(inNewestMonth));

    await go("/dms/correspondents");
    const client = (name: string) => page.getByTestId("client-row").filter({ hasText: name }).getByTestId("client-documents");
    await expect.poll(() => client("Cabinet Comptable Bensalem").textContent(), { timeout: 10_000 }).toBe("61");
    expect(await client("Sétif Emballages SARL").textContent()).toBe("2");
    expect(await client("Énergie Centre Distribution").textContent()).toBe("1");
    await expect.poll(() => page.getByTestId("figure-Documents").textContent()).toBe("123");

    await go("/dms/tags");
    const tag = (name: string) => page.getByTestId("tag-row").filter({ hasText: name }).getByTestId("tag-documents");
    await expect.poll(() => tag("fournisseur").textContent(), { timeout: 10_000 }).toBe("62 docs");
    expect(await tag("urgent").textContent()).toBe("61 docs");
    expect(await tag("tva").textContent()).toBe("1 doc");
  });
});
