// WordprocessingML building blocks: escaped text, runs, paragraphs, cells and tables.

const ARABIC = /[\u0600-\u06ff\u0750-\u077f\u08a0-\u08ff\ufb50-\ufdff\ufe70-\ufeff]/;
// Characters XML 1.0 cannot hold; a label pasted with a control character must not break the file.
// eslint-disable-next-line no-control-regex -- matching control characters is the point
const NOT_XML = /[^\u0009\u000a\u000d\u0020-\ud7ff\ue000-\ufffd\u{10000}-\u{10ffff}]/gu;

export function hasArabic(text: string): boolean {
  return ARABIC.test(text);
}

export function xmlText(text: string): string {
  return text.replace(NOT_XML, "").replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

/** Word colours are six hex digits without "#". */
export function wordColour(colour: string): string {
  return colour.replace(/^#/, "").toUpperCase();
}

export interface RunStyle {
  bold?: boolean;
  color?: string;
  size?: number;
  italic?: boolean;
}

export function run(text: string, style: RunStyle = {}): string {
  const rtl = hasArabic(text);
  const props = [
    style.bold ? "<w:b/>" : "",
    style.bold && rtl ? "<w:bCs/>" : "",
    style.italic ? "<w:i/>" : "",
    style.color ? `<w:color w:val="${wordColour(style.color)}"/>` : "",
    style.size ? `<w:sz w:val="${style.size}"/>` : "",
    style.size && rtl ? `<w:szCs w:val="${style.size}"/>` : "",
    rtl ? "<w:rtl/>" : "",
  ].join("");
  return `<w:r>${props ? `<w:rPr>${props}</w:rPr>` : ""}<w:t xml:space="preserve">${xmlText(text)}</w:t></w:r>`;
}

export interface ParagraphStyle {
  align?: "right" | "center";
  spaceBefore?: number;
  topBorder?: string;
}

export function paragraph(runs: string, style: ParagraphStyle = {}): string {
  const props = [
    style.topBorder ? `<w:pBdr><w:top w:val="single" w:sz="4" w:space="1" w:color="${style.topBorder}"/></w:pBdr>` : "",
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
    layout.topBorder ? `<w:tcBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="${layout.topBorder}"/></w:tcBorders>` : "",
    layout.fill ? `<w:shd w:val="clear" w:color="auto" w:fill="${wordColour(layout.fill)}"/>` : "",
    '<w:tcMar><w:top w:w="60" w:type="dxa"/><w:left w:w="100" w:type="dxa"/><w:bottom w:w="60" w:type="dxa"/><w:right w:w="100" w:type="dxa"/></w:tcMar>',
    '<w:vAlign w:val="center"/>',
  ].join("");
  const body = layout.body ?? paragraph(run(layout.text, layout), layout.right ? { align: "right" } : {});
  return `<w:tc><w:tcPr>${props}</w:tcPr>${body}</w:tc>`;
}

export const TABLE_WIDTH = 10546;

export function table(grid: readonly number[], rows: readonly string[][]): string {
  const props =
    `<w:tblPr><w:tblW w:w="${TABLE_WIDTH}" w:type="dxa"/><w:tblLayout w:type="fixed"/><w:tblBorders>` +
    '<w:top w:val="single" w:sz="4" w:space="0" w:color="E5E7EB"/><w:left w:val="nil"/>' +
    '<w:bottom w:val="single" w:sz="4" w:space="0" w:color="E5E7EB"/><w:right w:val="nil"/>' +
    '<w:insideH w:val="single" w:sz="4" w:space="0" w:color="E5E7EB"/><w:insideV w:val="nil"/>' +
    "</w:tblBorders></w:tblPr>";
  const gridXml = `<w:tblGrid>${grid.map((w) => `<w:gridCol w:w="${w}"/>`).join("")}</w:tblGrid>`;
  return `<w:tbl>${props}${gridXml}${rows.map((cells) => `<w:tr>${cells.join("")}</w:tr>`).join("")}</w:tbl>`;
}
