// The statements page's new-report dialog with a G50 for March 2026 chosen, ready to generate.
import type { Locator, Page } from "playwright-core";

/** The page's own words for the link and the button, in the UI's language. */
export interface ReportWords {
  report: string;
  newReport: string;
}

export async function g50Dialog(page: Page, words: ReportWords = { report: "Report", newReport: "New Report" }): Promise<Locator> {
  await page.getByRole("link", { name: words.report }).click();
  await page.getByRole("button", { name: words.newReport }).first().click();
  const dialog = page.getByRole("dialog");
  await dialog.getByRole("radio", { name: /G50/ }).click();
  await dialog.getByRole("combobox", { name: "Exercice fiscal" }).selectOption("2026");
  await dialog.getByRole("combobox", { name: "Mois" }).selectOption("3");
  return dialog;
}
