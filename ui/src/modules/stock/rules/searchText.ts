// The one search rule of the stock lists and pickers.

/** Whether one of `texts` holds the search, trimmed and ignoring case; a blank search keeps everything. */
export function matchesSearch(search: string, texts: readonly string[]): boolean {
  const needle = search.trim().toLowerCase();
  return needle === "" || texts.some((text) => text.toLowerCase().includes(needle));
}
