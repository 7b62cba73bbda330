import type { Page } from "playwright-core";

/** Types a DD/MM/YYYY day into the program's date field of the named group, as a user would, and waits for it. */
export async function typeDate(page: Page, group: string, day: string): Promise<void> {
  const field = page.getByRole("group", { name: group, exact: true }).getByRole("button", { name: "Date", exact: true });
  await field.click();
  await page.keyboard.press("Delete");
  await page.keyboard.type(day.replaceAll("/", ""));
  await field.filter({ hasText: day }).waitFor();
}
