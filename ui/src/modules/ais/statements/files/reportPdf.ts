// The generated statement as an A4 PDF; Latin text in Helvetica, Arabic text in the embedded font.
import type { jsPDF } from "jspdf";
import type { CellHookData, CellInput, RowInput, UserOptions } from "jspdf-autotable";
import { formatPdfAmount, toCentimes } from "../format/amounts";
import { sectionColour, type ReportContext } from "../report/reportValues";
import type { BilanData, G50Row, Statement, TcrSection } from "../report/statementTypes";
import { difference, g50Totals, tcrTotals, total } from "./reportSums";
import { ARABIC_FONT, bundledFonts, registerArabicFont, type FontSource } from "./pdfFonts";
import { hasArabic, scriptParts } from "./wordXml";
import { hexToRgb, tintColor } from "../../../../kit/colourFormats";
import { COLOURS } from "../../../../kit/tokens";
import { withoutBidiControls } from "../../../../kit/bidiControls";

type Rgb = [number, number, number];

const SIDE = 34;
const LIGHT: Rgb = hexToRgb(COLOURS.grey300);
const GREEN: Rgb = hexToRgb(COLOURS.reportGain);
const LOSS: Rgb = hexToRgb(COLOURS.reportLoss);
const N1: Rgb = hexToRgb(COLOURS.faint);
const TOTAL_STYLE = { fontStyle: "bold" as const, fillColor: hexToRgb(COLOURS.reportTotalFill), textColor: GREEN };

type AutoTable = (doc: jsPDF, options: UserOptions) => void;

interface Pdf {
  doc: jsPDF;
  autoTable: AutoTable;
  ctx: ReportContext;
  W: number;
  H: number;
  arabic: boolean;
  headed: Set<number>;
}

function font(pdf: Pdf, text: string, bold: boolean): void {
  if (pdf.arabic && hasArabic(text)) pdf.doc.setFont(ARABIC_FONT, bold ? "bold" : "normal");
  else pdf.doc.setFont("helvetica", bold ? "bold" : "normal");
}

/**
 * The text in the order it is drawn, left to right: a line holding Arabic reads right to left, so
 * its script runs come last to first, each Latin run as typed (jsPDF turns each Arabic run itself).
 */
export function drawnOrder(text: string): string {
  if (!hasArabic(text)) return text;
  // An Arabic run's edge spaces change sides with it, so a space between two runs stays between them.
  const mirrored = (part: string) => {
    const [, lead = "", core = "", trail = ""] = /^(\s*)(.*?)(\s*)$/su.exec(part) ?? [];
    return trail + core + lead;
  };
  return scriptParts(text)
    .reverse()
    .map((part) => (part.rtl ? mirrored(part.text) : part.text))
    .join("");
}

/** Draws a text given in drawn order (see `drawnOrder`). */
function write(pdf: Pdf, text: string, x: number, y: number, style: { bold?: boolean; size: number; color: Rgb; right?: boolean }): void {
  const shown = withoutBidiControls(text);
  font(pdf, shown, style.bold ?? false);
  pdf.doc.setFontSize(style.size);
  pdf.doc.setTextColor(...style.color);
  pdf.doc.text(shown, x, y, style.right ? { align: "right" } : {});
}

function band(pdf: Pdf): void {
  pdf.doc.setFillColor(...hexToRgb(pdf.ctx.colour));
  pdf.doc.rect(0, 0, pdf.W, 3, "F");
}

function rule(pdf: Pdf, y: number, width: number, color: Rgb): void {
  pdf.doc.setDrawColor(...color);
  pdf.doc.setLineWidth(width);
  pdf.doc.line(SIDE, y, pdf.W - SIDE, y);
}

function firstPageHead(pdf: Pdf): void {
  const { ctx, W } = pdf;
  const colour = hexToRgb(ctx.colour);
  band(pdf);
  write(pdf, drawnOrder(ctx.title.toUpperCase()), SIDE, 22, { bold: true, size: 15, color: colour });
  write(pdf, `${drawnOrder(ctx.period)}  |  Système Comptable Financier (SCF)`, SIDE, 34, { size: 8, color: hexToRgb(COLOURS.muted) });
  write(pdf, drawnOrder(ctx.companyName), W - SIDE, 22, { bold: true, size: 9.5, color: hexToRgb(COLOURS.slate800), right: true });
  if (ctx.address) write(pdf, drawnOrder(ctx.address), W - SIDE, 32, { size: 7.5, color: hexToRgb(COLOURS.slate500), right: true });
  rule(pdf, 44, 1, colour);
  pdf.headed.add(1);
}

function laterPageHead(pdf: Pdf): void {
  const page = pdf.doc.getCurrentPageInfo().pageNumber;
  if (pdf.headed.has(page)) return;
  pdf.headed.add(page);
  const colour = hexToRgb(pdf.ctx.colour);
  band(pdf);
  write(pdf, drawnOrder(pdf.ctx.companyName), SIDE, 16, { bold: true, size: 9, color: colour });
  write(pdf, `${drawnOrder(pdf.ctx.title)} · ${drawnOrder(pdf.ctx.period)}`, SIDE, 25, { size: 7.5, color: hexToRgb(COLOURS.slate500) });
  rule(pdf, 29, 0.5, colour);
}

function newPage(pdf: Pdf): void {
  pdf.doc.addPage();
  laterPageHead(pdf);
}

function heading(pdf: Pdf, text: string, y: number): void {
  write(pdf, drawnOrder(text), SIDE, y, { bold: true, size: 11.5, color: hexToRgb(COLOURS.plain1a) });
}

function signatures(pdf: Pdf): void {
  const { doc, W, H } = pdf;
  const width = (W - 2 * SIDE) / 3;
  const y = H - 88;
  ["Établi par", "Vérifié par", "Approuvé par"].forEach((caption, i) => {
    const x = SIDE + i * width;
    doc.setDrawColor(...hexToRgb(COLOURS.plainaa));
    doc.setLineWidth(0.5);
    doc.line(x, y, x + width - 18, y);
    write(pdf, caption, x, y + 14, { bold: true, size: 8.5, color: [20, 20, 20] });
    write(pdf, "Nom & Signature", x, y + 26, { size: 8.5, color: hexToRgb(COLOURS.muted) });
  });
}

function footers(pdf: Pdf): void {
  const { doc, W, H, ctx } = pdf;
  const pages = doc.getNumberOfPages();
  const left = ctx.identifiers ? `${drawnOrder(ctx.companyName)}  ·  ${drawnOrder(ctx.identifiers)}` : drawnOrder(ctx.companyName);
  for (let page = 1; page <= pages; page++) {
    doc.setPage(page);
    doc.setDrawColor(...hexToRgb(COLOURS.border));
    doc.setLineWidth(0.3);
    doc.line(SIDE, H - 18, W - SIDE, H - 18);
    write(pdf, left, SIDE, H - 9, { size: 7, color: N1 });
    write(pdf, `Vesk  ·  ${page} / ${pages}`, W - SIDE, H - 9, { size: 7, color: N1, right: true });
  }
}

const amount = (value: number, color: Rgb, bold = false): CellInput => ({
  content: formatPdfAmount(value),
  styles: { halign: "right", textColor: toCentimes(value) === 0 ? LIGHT : color, fontStyle: bold ? "bold" : "normal" },
});

function sectionRow(label: string, colour: string, span: number, p: number, size: number): RowInput {
  return [{ content: label, colSpan: span, styles: { fillColor: tintColor(colour, p), textColor: hexToRgb(colour), fontStyle: "bold", fontSize: size } }];
}

function groupRow(label: string, span: number): RowInput {
  return [{ content: label, colSpan: span, styles: { fontStyle: "bold", fillColor: hexToRgb(COLOURS.grey100), textColor: hexToRgb(COLOURS.muted) } }];
}

const CELL_PADDING = 5;

function cellText(cell: unknown): string {
  if (cell !== null && typeof cell === "object" && "content" in cell) return String((cell as { content?: unknown }).content ?? "");
  return String(cell ?? "");
}

function cellSpan(cell: unknown): number {
  return cell !== null && typeof cell === "object" && "colSpan" in cell ? Number((cell as { colSpan?: number }).colSpan ?? 1) : 1;
}

/**
 * The fixed columns widened to their widest text (measured in bold, the widest face drawn), so an
 * account number or an amount is never broken over two lines; the "auto" column takes what is left.
 */
function fittedWidths(pdf: Pdf, head: readonly string[], widths: readonly (number | "auto")[], body: readonly RowInput[]): (number | "auto")[] {
  pdf.doc.setFont("helvetica", "bold");
  pdf.doc.setFontSize(8);
  const widest = head.map((h) => pdf.doc.getTextWidth(h));
  for (const row of body) {
    if (!Array.isArray(row)) continue;
    let column = 0;
    for (const cell of row) {
      const span = cellSpan(cell);
      if (span === 1 && column < widest.length) widest[column] = Math.max(widest[column]!, pdf.doc.getTextWidth(cellText(cell)));
      column += span;
    }
  }
  return widths.map((w, i) => (w === "auto" ? w : Math.max(w, Math.ceil(widest[i]! + 2 * CELL_PADDING + 1))));
}

function drawTable(pdf: Pdf, startY: number, head: string[], widths: (number | "auto")[], body: RowInput[], amountFrom: number): void {
  const columnStyles = Object.fromEntries(
    fittedWidths(pdf, head, widths, body).map((w, i) => [i, { cellWidth: w, halign: i >= amountFrom ? ("right" as const) : ("left" as const) }]),
  );
  pdf.autoTable(pdf.doc, {
    startY,
    head: [head.map((h, i) => ({ content: h, styles: { halign: i >= amountFrom ? "right" : "left" } }))],
    body,
    margin: { left: SIDE, right: SIDE, top: 38, bottom: 95 },
    tableWidth: pdf.W - 2 * SIDE,
    theme: "grid",
    styles: {
      font: "helvetica",
      fontSize: 8,
      cellPadding: { top: 3.5, bottom: 3.5, left: CELL_PADDING, right: CELL_PADDING },
      lineColor: hexToRgb(COLOURS.border),
      lineWidth: 0.3,
      overflow: "linebreak",
      fillColor: hexToRgb(COLOURS.surface),
      textColor: hexToRgb(COLOURS.grey700),
    },
    headStyles: { fillColor: hexToRgb(pdf.ctx.colour), textColor: hexToRgb(COLOURS.surface), fontStyle: "bold", fontSize: 8, cellPadding: 5 },
    columnStyles,
    didParseCell: (data: CellHookData) => {
      data.cell.text = data.cell.text.map(withoutBidiControls);
      const text = data.cell.text.join(" ");
      if (pdf.arabic && hasArabic(text)) {
        data.cell.styles.font = ARABIC_FONT;
        data.cell.styles.halign = "right";
        // Drawn as the page heads are: jsPDF's own direction handling, on the runs in drawn order.
        data.cell.styles.textOptions = {};
        data.cell.text = data.cell.text.map(drawnOrder);
      }
    },
    didDrawPage: () => laterPageHead(pdf),
  });
  signatures(pdf);
}

function g50(pdf: Pdf, rows: readonly G50Row[]): void {
  const colour = hexToRgb(pdf.ctx.colour);
  const t = g50Totals(rows);
  heading(pdf, "Balance par Classe", 56);
  const balanceCell = (d: number, c: number): CellInput => {
    const diff = toCentimes(d) - toCentimes(c);
    return amount(Math.abs(difference(d, c)), diff > 0 ? GREEN : diff < 0 ? LOSS : LIGHT, true);
  };
  drawTable(
    pdf,
    63,
    ["Cl.", "Libellé", "Total Débit", "Total Crédit", "Solde"],
    [22, "auto", 68, 68, 62],
    [
      ...rows.map((r): RowInput => [
        { content: String(r.cls), styles: { fontStyle: "bold", textColor: colour } },
        r.label,
        amount(r.debit, hexToRgb(COLOURS.grey700)),
        amount(r.credit, hexToRgb(COLOURS.grey700)),
        balanceCell(r.debit, r.credit),
      ]),
      [
        { content: "TOTAUX", colSpan: 2, styles: TOTAL_STYLE },
        { content: formatPdfAmount(t.debit), styles: { ...TOTAL_STYLE, halign: "right" } },
        { content: formatPdfAmount(t.credit), styles: { ...TOTAL_STYLE, halign: "right" } },
        {
          content: formatPdfAmount(Math.abs(t.balance)),
          styles: { ...TOTAL_STYLE, halign: "right", textColor: toCentimes(t.balance) >= 0 ? GREEN : LOSS },
        },
      ],
    ],
    2,
  );
}

function tcr(pdf: Pdf, sections: readonly TcrSection[]): void {
  const t = tcrTotals(sections);
  const heads = ["N°", "Libellé", "Exercice N", "Exercice N-1"];
  const widths: (number | "auto")[] = [22, "auto", 72, 72];
  const side = (list: readonly TcrSection[]): RowInput[] =>
    list.flatMap((s) => {
      const colour = sectionColour(s.color, pdf.ctx);
      return [
        sectionRow(s.section, colour, 4, 0.12, 7.5),
        ...s.rows.map((r): RowInput => [
          { content: r.num, styles: { fontStyle: "bold", textColor: hexToRgb(colour) } },
          r.label,
          amount(r.montant_n, hexToRgb(COLOURS.grey700)),
          amount(r.montant_n1, N1),
        ]),
      ];
    });
  const totalRow = (label: string, value: number, styles: UserOptions["styles"]): RowInput => [
    { content: label, colSpan: 2, styles },
    { content: formatPdfAmount(value), styles: { ...styles, halign: "right" } },
    { content: "—", styles: { ...styles, halign: "right", textColor: LIGHT } },
  ];
  heading(pdf, "Produits", 56);
  drawTable(pdf, 63, heads, widths, [groupRow("PRODUITS", 4), ...side(t.revenue), totalRow("TOTAL PRODUITS", t.R, TOTAL_STYLE)], 2);
  newPage(pdf);
  heading(pdf, "Charges", 44);
  const resultStyle = { fontStyle: "bold" as const, fillColor: hexToRgb(COLOURS.reportResultFill), textColor: toCentimes(t.result) >= 0 ? GREEN : LOSS };
  drawTable(
    pdf,
    51,
    heads,
    widths,
    [
      groupRow("CHARGES", 4),
      ...side(t.expenses),
      totalRow("TOTAL CHARGES", t.C, { fontStyle: "bold", fillColor: hexToRgb(COLOURS.red100), textColor: LOSS }),
      totalRow("RÉSULTAT NET DE L'EXERCICE", Math.abs(t.result), resultStyle),
    ],
    2,
  );
}

function bilan(pdf: Pdf, data: BilanData): void {
  const colour = hexToRgb(pdf.ctx.colour);
  const assets = data.actif.flatMap((s) => s.rows);
  const liabilities = data.passif.flatMap((s) => s.rows);
  const sum = (value: number, color: Rgb = GREEN): CellInput => ({ content: formatPdfAmount(value), styles: { ...TOTAL_STYLE, halign: "right", textColor: color } });
  heading(pdf, "Actif", 56);
  drawTable(
    pdf,
    63,
    ["N°", "Intitulé", "Brut N", "Amort.", "Net N", "Net N-1"],
    [22, "auto", 60, 54, 60, 54],
    [
      ...data.actif.flatMap((s): RowInput[] => {
        const sc = sectionColour(s.color, pdf.ctx);
        return [
          sectionRow(s.section, sc, 6, 0.14, 7),
          ...s.rows.map((r): RowInput => [
            { content: r.num, styles: { fontStyle: "bold", textColor: hexToRgb(sc) } },
            r.label,
            amount(r.brut, hexToRgb(COLOURS.grey700)),
            amount(r.amort, hexToRgb(COLOURS.danger)),
            amount(r.net, GREEN, true),
            amount(r.net_n1, N1),
          ]),
        ];
      }),
      [
        { content: "TOTAL ACTIF", colSpan: 2, styles: TOTAL_STYLE },
        sum(total(assets, (r) => r.brut)),
        sum(total(assets, (r) => r.amort)),
        sum(total(assets, (r) => r.net)),
        sum(total(assets, (r) => r.net_n1), N1),
      ],
    ],
    2,
  );
  newPage(pdf);
  heading(pdf, "Passif", 44);
  drawTable(
    pdf,
    51,
    ["N°", "Intitulé", "Net N", "Net N-1"],
    [22, "auto", 72, 72],
    [
      ...data.passif.flatMap((s): RowInput[] => {
        const sc = sectionColour(s.color, pdf.ctx);
        return [
          sectionRow(s.section, sc, 4, 0.14, 7),
          ...s.rows.map((r): RowInput => [
            { content: r.num, styles: { fontStyle: "bold", textColor: hexToRgb(sc) } },
            r.label,
            amount(r.net, colour, true),
            amount(r.net_n1, N1),
          ]),
        ];
      }),
      [{ content: "TOTAL PASSIF", colSpan: 2, styles: TOTAL_STYLE }, sum(total(liabilities, (r) => r.net)), sum(total(liabilities, (r) => r.net_n1), N1)],
    ],
    2,
  );
}

function statementTexts(statement: Statement, ctx: ReportContext): string[] {
  const texts = [ctx.companyName, ctx.address, ctx.identifiers, ctx.period, ctx.title];
  switch (statement.report_type) {
    case "G50":
      return [...texts, ...statement.data.map((r) => r.label)];
    case "TCR":
      return [...texts, ...statement.data.flatMap((s) => [s.section, ...s.rows.map((r) => r.label)])];
    case "BILAN":
      return [...texts, ...[...statement.data.actif, ...statement.data.passif].flatMap((s) => [s.section, ...s.rows.map((r) => r.label)])];
  }
}

export async function buildReportPdf(statement: Statement, ctx: ReportContext, fonts: FontSource = bundledFonts): Promise<Blob> {
  const [{ jsPDF }, { autoTable }] = await Promise.all([import("jspdf"), import("jspdf-autotable")]);
  const doc = new jsPDF({ unit: "pt", format: "a4", orientation: "portrait" });
  const arabic = statementTexts(statement, ctx).some(hasArabic);
  if (arabic) registerArabicFont(doc, await fonts());
  const pdf: Pdf = {
    doc,
    autoTable: autoTable as AutoTable,
    ctx,
    W: doc.internal.pageSize.getWidth(),
    H: doc.internal.pageSize.getHeight(),
    arabic,
    headed: new Set(),
  };
  firstPageHead(pdf);
  switch (statement.report_type) {
    case "G50":
      g50(pdf, statement.data);
      break;
    case "TCR":
      tcr(pdf, statement.data);
      break;
    case "BILAN":
      bilan(pdf, statement.data);
      break;
  }
  footers(pdf);
  return new Blob([doc.output("arraybuffer")], { type: "application/pdf" });
}
