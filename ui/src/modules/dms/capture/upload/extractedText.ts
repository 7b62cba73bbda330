// How the text read from a file is put together: pages, sheets and slides with their separators.
export const OCR_PDF_PAGE_LIMIT = 10;

/** A text layer this thin is taken for a scan. */
export function pdfHasTextLayer(pages: string[]): boolean {
  return pages.some((page) => page.replace(/\s/g, "").length > 10);
}

export const normaliseSpaces = (text: string) => text.replace(/\s+/g, " ").trim();

export function pagesText(pages: string[], totalPages = pages.length): string {
  const joined = pages.map((page, i) => `\n\n--- Page ${i + 1} ---\n\n${page}`).join("").trim();
  const beyond = totalPages - pages.length;
  return beyond > 0 ? `${joined}\n\n[truncated — ${beyond} more pages]` : joined;
}

export function sheetsText(sheets: Array<{ name: string; rows: string[][] }>): string {
  return sheets
    .map(({ name, rows }) => [`--- Sheet: ${name} ---`, "", ...rows.map((cells) => `| ${cells.join(" | ")} |`)].join("\n"))
    .join("\n\n");
}

export function slidesText(slides: string[][]): string {
  return slides.map((runs, i) => `--- Slide ${i + 1} ---\n\n${runs.join(" ").trim()}`).join("\n\n");
}

/** ppt/slides/slideN.xml entries in slide order (slide10 after slide2). */
export function slideEntries(names: string[]): string[] {
  return names
    .map((name) => ({ name, n: /^ppt\/slides\/slide(\d+)\.xml$/.exec(name)?.[1] }))
    .filter((entry): entry is { name: string; n: string } => entry.n !== undefined)
    .sort((a, b) => Number(a.n) - Number(b.n))
    .map((entry) => entry.name);
}

const XML_ENTITIES: Record<string, string> = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'" };

/** An XML element's text with its character and entity references read; an impossible one stays as written. */
export function xmlText(raw: string): string {
  return raw.replace(/&(#x[0-9a-f]+|#[0-9]+|amp|lt|gt|quot|apos);/gi, (whole, name: string) => {
    if (name[0] !== "#") return XML_ENTITIES[name.toLowerCase()] ?? whole;
    const code = name[1] === "x" || name[1] === "X" ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
    return code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff) ? String.fromCodePoint(code) : whole;
  });
}

/** The text of each a:t element; a:tbl, a:tab and the like are other elements. */
export function slideRuns(xml: string): string[] {
  return [...xml.matchAll(/<a:t(?:\s[^>]*)?>([\s\S]*?)<\/a:t>/g)].map((match) => xmlText(match[1]));
}

/** The first `length` UTF-16 units of a text, one fewer where the cut would split a surrogate pair. */
export function cutAt(text: string, length: number): string {
  if (length <= 0) return "";
  if (text.length <= length) return text;
  const last = text.charCodeAt(length - 1);
  return text.slice(0, last >= 0xd800 && last <= 0xdbff ? length - 1 : length);
}

/** Cuts a line to fit: two characters at a time, then one more, then "…". */
export function fitLine(line: string, maxWidth: number, measure: (text: string) => number): string {
  if (measure(line) <= maxWidth) return line;
  let cut = line;
  while (cut.length > 0 && measure(cut) > maxWidth) cut = cutAt(cut, cut.length - 2);
  return `${cutAt(cut, cut.length - 1)}…`;
}

/** Cuts a cell one character at a time while wider than its room; the last kept character becomes "…". */
export function fitCell(text: string, room: number, measure: (text: string) => number): string {
  if (measure(text) <= room) return text;
  let cut = text;
  while (cut.length > 0 && measure(cut) > room) cut = cutAt(cut, cut.length - 1);
  return cut.length > 0 ? `${cutAt(cut, cut.length - 1)}…` : "";
}
