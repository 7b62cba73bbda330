// What the pager shows: the range label and which page buttons stand, with gaps marked.

/** Every caller pages by ten. */
export const PAGE_SIZE = 10;

export function pageRangeLabel(currentPage: number, totalItems: number): string {
  const first = (currentPage - 1) * PAGE_SIZE + 1;
  const last = Math.min(currentPage * PAGE_SIZE, totalItems);
  return `${first}–${last} of ${totalItems}`;
}

export type PageItem = number | "gap";

/** Page 1, the last page and the pages next to the current one, with a gap where numbers are skipped. */
export function pageItems(currentPage: number, totalPages: number): PageItem[] {
  const items: PageItem[] = [];
  let previous = 0;
  for (let page = 1; page <= totalPages; page++) {
    if (page !== 1 && page !== totalPages && Math.abs(page - currentPage) > 1) continue;
    if (previous && page - previous > 1) items.push("gap");
    items.push(page);
    previous = page;
  }
  return items;
}
