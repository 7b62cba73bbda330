import type { Locator } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const VIEWPORT = { width: 900, height: 600 };
const soon = { timeout: 10_000 };
// A reason as a server may give it: words, then a path with no place to break, wider than the window.
const REASON = `Le stockage a refusé la demande /var/lib/vesk/storage/companies/1/${"a".repeat(140)}/original.pdf`;

const LABELS = {
  en: { newAccount: "NEW", nameFr: "Share Capital", create: "Create" },
  ar: { newAccount: "جديد", nameFr: "Capital social", create: "إنشاء" },
} as const;
type Language = keyof typeof LABELS;

async function failNext(app: App, method: string, path: string) {
  await fetch(`${app.sandbox.url}/__sandbox/scenario`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ fail_next: { method, path, status: 403, error: REASON } }),
  });
}

// Each place a toast is raised from, with the long reason as its message; answers the toast.
const PLACES: Record<string, { path: string; raise: (app: App, language: Language) => Promise<Locator> }> = {
  "the program's toast": {
    path: "/dms/main/view/1",
    async raise(app) {
      const download = app.page.getByRole("region", { name: "Document details" }).getByRole("button", { name: "Download" });
      await download.waitFor(soon);
      await failNext(app, "GET", "/api/v1/companies/1/dms/documents/1/download");
      await download.click();
      return app.page.locator(".vesk-toast", { hasText: "original.pdf" });
    },
  },
  "the books' notice": {
    path: "/ais/accounts",
    async raise(app, language) {
      const { page } = app;
      const labels = LABELS[language];
      await page.locator('tr[data-num="512"]').waitFor(soon);
      await page.getByRole("button", { name: labels.newAccount }).click();
      await page.getByPlaceholder("101, 4457, 512…").fill("4011");
      await page.getByPlaceholder(labels.nameFr).first().fill("Fournisseurs locaux");
      await page.getByPlaceholder("Share Capital").last().fill("Local suppliers");
      await failNext(app, "POST", "/api/v1/companies/1/accounts");
      await page.getByRole("button", { name: labels.create }).click();
      return page.getByRole("alert").filter({ hasText: "original.pdf" });
    },
  },
};

async function startIn(path: string, language: Language): Promise<App> {
  const app = await startApp({ signIn: ADMIN, path, viewport: VIEWPORT });
  const { page } = app;
  await page.evaluate((code) => localStorage.setItem("vesk_lang", code), language);
  await page.reload();
  await expect.poll(() => page.evaluate(() => document.documentElement.dir), soon).toBe(language === "ar" ? "rtl" : "ltr");
  return app;
}

const boxOf = (toast: Locator) =>
  toast.evaluate((el) => {
    const { left, right, top, bottom } = el.getBoundingClientRect();
    return { left, right, top, bottom, width: document.documentElement.clientWidth, height: window.innerHeight };
  });

describe("a toast stays inside the window", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it.each(Object.keys(PLACES).flatMap((place) => (["en", "ar"] as const).map((language) => [place, language] as const)))(
    "%s with a long message in %s lies within a 900×600 window",
    async (place, language) => {
      const { path, raise } = PLACES[place]!;
      app = await startIn(path, language);
      const toast = await raise(app, language);
      await toast.waitFor(soon);
      const box = await boxOf(toast);
      expect(box.left).toBeGreaterThanOrEqual(0);
      expect(box.top).toBeGreaterThanOrEqual(0);
      expect(box.right).toBeLessThanOrEqual(box.width);
      expect(box.bottom).toBeLessThanOrEqual(box.height);
    },
  );
});
