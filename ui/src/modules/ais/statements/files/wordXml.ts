// WordprocessingML building blocks: escaped text, runs, paragraphs, cells and tables.
import { withoutBidiControls } from "../../../../kit/bidiControls";
import { hexDigits } from "../../../../kit/colourFormats";
import { COLOURS } from "../../../../kit/tokens";

const ARABIC = /[\u0600-\u06ff\u0750-\u077f\u08a0-\u08ff\ufb50-\ufdff\ufe70-\ufeff]/;
// Characters XML 1.0 cannot hold; a label pasted with a control character must not break the file.
// eslint-disable-next-line no-control-regex -- matching control characters is the point
const NOT_XML = /[^\u0009\u000a\u000d\u0020-\ud7ff\ue000-\ufffd\u{10000}-\u{10ffff}]/gu;

export function hasArabic(text: string): boolean {
  return ARABIC.test(text);
}

// Letters and digits that read left to right; everything else but Arabic is neutral.
const LATIN = /[\p{L}\p{N}]/u;
const OPENING = /[([{«"]/;
const OPENS_ONLY = /[([{«]/;
const SPACE = /\s/;

/** How many of the signs after a Latin stretch were typed with it: up to its last sign before a space, never an opening bracket. */
function latinTail(pending: string): number {
  let end = 0;
  for (let i = 0; i < pending.length; i++) {
    const ch = pending.charAt(i);
    if (OPENS_ONLY.test(ch)) break;
    if (!SPACE.test(ch)) end = i + 1;
  }
  return end;
}

export interface ScriptPart {
  text: string;
  rtl: boolean;
}

/**
 * Text holding Arabic, cut where it changes script, so each Latin stretch (a name, a number, a
 * date, "SCF") is its own left-to-right run and reads as typed inside the right-to-left line. The
 * signs typed right after a Latin stretch ("19 %", "(SARL)", "NIF:") and an opening bracket just
 * before it go with it; the other spaces and signs between two scripts go with the Arabic side.
 */
export function scriptParts(text: string): ScriptPart[] {
  if (!hasArabic(text)) return [{ text, rtl: false }];
  const parts: ScriptPart[] = [];
  let current: ScriptPart | null = null;
  let pending = "";
  const push = (part: ScriptPart) => {
    const last = parts.at(-1);
    if (last && last.rtl === part.rtl) last.text += part.text;
    else if (part.text) parts.push(part);
  };
  for (const ch of text) {
    const rtl = ARABIC.test(ch) ? true : LATIN.test(ch) ? false : null;
    if (rtl === null) {
      pending += ch;
      continue;
    }
    if (current && current.rtl === rtl) {
      current.text += pending + ch;
    } else {
      // Between scripts: an opening bracket just before a Latin stretch opens it, the rest stays Arabic.
      const last = pending.at(-1) ?? "";
      const opens: string = !rtl && OPENING.test(last) ? last : "";
      const closes: string = current && !current.rtl ? pending.slice(0, latinTail(pending)) : "";
      const between = pending.slice(closes.length, pending.length - opens.length);
      if (current) push({ text: current.text + closes, rtl: current.rtl });
      push({ text: between, rtl: true });
      current = { text: opens + ch, rtl };
    }
    pending = "";
  }
  const closes = current && !current.rtl ? pending.slice(0, latinTail(pending)) : "";
  if (current) push({ text: current.text + closes, rtl: current.rtl });
  push({ text: pending.slice(closes.length), rtl: true });
  return parts;
}

export function xmlText(text: string): string {
  return withoutBidiControls(text.replace(NOT_XML, "")).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

/** Word colours are six hex digits without "#". */
export interface RunStyle {
  bold?: boolean;
  color?: string;
  size?: number;
  italic?: boolean;
}

function oneRun(text: string, rtl: boolean, style: RunStyle): string {
  const props = [
    style.bold ? "<w:b/>" : "",
    style.bold && rtl ? "<w:bCs/>" : "",
    style.italic ? "<w:i/>" : "",
    style.color ? `<w:color w:val="${hexDigits(style.color)}"/>` : "",
    style.size ? `<w:sz w:val="${style.size}"/>` : "",
    style.size && rtl ? `<w:szCs w:val="${style.size}"/>` : "",
    rtl ? "<w:rtl/>" : "",
  ].join("");
  return `<w:r>${props ? `<w:rPr>${props}</w:rPr>` : ""}<w:t xml:space="preserve">${xmlText(text)}</w:t></w:r>`;
}

/** Signs between two parts of a right-to-left line, kept apart from the Latin on either side. */
export function rtlRun(text: string, style: RunStyle = {}): string {
  return oneRun(text, true, style);
}

/** The text as runs: one when it holds no Arabic, else one per script stretch, the Arabic ones right to left. */
export function run(text: string, style: RunStyle = {}): string {
  return scriptParts(text)
    .map((part) => oneRun(part.text, part.rtl, style))
    .join("");
}

export interface ParagraphStyle {
  align?: "right" | "center";
  /** A right-to-left line (its text holds Arabic). */
  rtl?: boolean;
  spaceBefore?: number;
  topBorder?: string;
}

export function paragraph(runs: string, style: ParagraphStyle = {}): string {
  const props = [
    style.topBorder ? `<w:pBdr><w:top w:val="single" w:sz="4" w:space="1" w:color="${hexDigits(style.topBorder)}"/></w:pBdr>` : "",
    style.rtl ? "<w:bidi/>" : "",
    style.spaceBefore ? `<w:spacing w:before="${style.spaceBefore}"/>` : "",
    style.align ? `<w:jc w:val="${style.align}"/>` : "",
  ].join("");
  return `<w:p>${props ? `<w:pPr>${props}</w:pPr>` : ""}${runs}</w:p>`;
}

export const emptyParagraph = "<w:p/>";
export const pageBreak = '<w:p><w:r><w:br w:type="page"/></w:r></w:p>';
export const tabRun = "<w:r><w:tab/></w:r>";

export interface CellLayout extends RunStyle {
  text: string;
  fill?: string;
  span?: number;
  right?: boolean;
  width?: number;
  topBorder?: string;
  /** Paragraphs in place of the single text paragraph. */
  body?: string;
}

export function cell(layout: CellLayout): string {
  const props = [
    layout.width ? `<w:tcW w:w="${layout.width}" w:type="dxa"/>` : '<w:tcW w:w="0" w:type="auto"/>',
    layout.span && layout.span > 1 ? `<w:gridSpan w:val="${layout.span}"/>` : "",
    layout.topBorder ? `<w:tcBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="${hexDigits(layout.topBorder)}"/></w:tcBorders>` : "",
    layout.fill ? `<w:shd w:val="clear" w:color="auto" w:fill="${hexDigits(layout.fill)}"/>` : "",
    '<w:tcMar><w:top w:w="60" w:type="dxa"/><w:left w:w="100" w:type="dxa"/><w:bottom w:w="60" w:type="dxa"/><w:right w:w="100" w:type="dxa"/></w:tcMar>',
    '<w:vAlign w:val="center"/>',
  ].join("");
  const body = layout.body ?? paragraph(run(layout.text, layout), { ...(layout.right ? { align: "right" } : {}), rtl: hasArabic(layout.text) });
  return `<w:tc><w:tcPr>${props}</w:tcPr>${body}</w:tc>`;
}

export const TABLE_WIDTH = 10546;
const RULE = hexDigits(COLOURS.border);

export function table(grid: readonly number[], rows: readonly string[][]): string {
  const props =
    `<w:tblPr><w:tblW w:w="${TABLE_WIDTH}" w:type="dxa"/><w:tblLayout w:type="fixed"/><w:tblBorders>` +
    `<w:top w:val="single" w:sz="4" w:space="0" w:color="${RULE}"/><w:left w:val="nil"/>` +
    `<w:bottom w:val="single" w:sz="4" w:space="0" w:color="${RULE}"/><w:right w:val="nil"/>` +
    `<w:insideH w:val="single" w:sz="4" w:space="0" w:color="${RULE}"/><w:insideV w:val="nil"/>` +
    "</w:tblBorders></w:tblPr>";
  const gridXml = `<w:tblGrid>${grid.map((w) => `<w:gridCol w:w="${w}"/>`).join("")}</w:tblGrid>`;
  return `<w:tbl>${props}${gridXml}${rows.map((cells) => `<w:tr>${cells.join("")}</w:tr>`).join("")}</w:tbl>`;
}
