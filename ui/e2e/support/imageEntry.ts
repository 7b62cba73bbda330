// The image-assisted entry's way to a proposed entry: the seeded invoice chosen and analysed.
import type { Page } from "playwright-core";

const INVOICE = "Facture FAC-2026-0142.pdf";

export async function openInvoice(page: Page, soon = { timeout: 15_000 }): Promise<void> {
  await page.getByRole("button", { name: "Image Entry" }).click(soon);
  await page.locator(".ie-tile-doc", { hasText: INVOICE }).click(soon);
  await page.getByRole("tab", { name: /Métadonnées/ }).click();
  await page.locator(".ie-meta", { hasText: "Fichier" }).getByText(INVOICE).waitFor(soon);
  await page.getByRole("button", { name: /Lancer l'analyse IA/ }).click();
  await page.getByText("Équilibré ✓").waitFor(soon);
}
