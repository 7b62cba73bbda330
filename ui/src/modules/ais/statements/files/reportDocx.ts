// The generated statement as a Word file, written part by part.
import { formatStatementAmount, toCentimes } from "../format/amounts";
import { sectionColour, type ReportContext } from "../report/reportValues";
import type { BilanData, G50Row, Statement, TcrSection } from "../report/statementTypes";
import { difference, g50Totals, tcrTotals, total } from "./reportSums";
import { cell, emptyParagraph, hasArabic, pageBreak, paragraph, rtlRun, run, table, tabRun, TABLE_WIDTH, type CellLayout } from "./wordXml";
import { rgbToHex, tintColor } from "../../../../kit/colourFormats";
import { COLOURS } from "../../../../kit/tokens";

const DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n';
const W_NS = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const REL_NS = "http://schemas.openxmlformats.org/package/2006/relationships";
const OFFICE_DOC = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
const STYLES_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";

const CONTENT_TYPES =
  `${DECL}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">` +
  '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
  '<Default Extension="xml" ContentType="application/xml"/>' +
  '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>' +
  '<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>' +
  "</Types>";

const ROOT_RELS = `${DECL}<Relationships xmlns="${REL_NS}"><Relationship Id="rId1" Type="${OFFICE_DOC}" Target="word/document.xml"/></Relationships>`;
const DOC_RELS = `${DECL}<Relationships xmlns="${REL_NS}"><Relationship Id="rId1" Type="${STYLES_REL}" Target="styles.xml"/></Relationships>`;

const STYLES =
  `${DECL}<w:styles xmlns:w="${W_NS}"><w:docDefaults>` +
  '<w:rPrDefault><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial"/><w:sz w:val="18"/><w:szCs w:val="18"/></w:rPr></w:rPrDefault>' +
  '<w:pPrDefault><w:pPr><w:spacing w:after="0" w:line="240" w:lineRule="auto"/></w:pPr></w:pPrDefault>' +
  '</w:docDefaults><w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style></w:styles>';

const GREEN = COLOURS.reportGain;
const RED = COLOURS.red800;
const FAINT = COLOURS.border;
const TOTAL_FILL = COLOURS.reportTotalFill;

const amountCell = (value: number, style: Omit<CellLayout, "text"> = {}): string =>
  cell({ text: formatStatementAmount(value), right: true, ...style });

function headRow(heads: readonly string[], amountFrom: number, ctx: ReportContext): string[] {
  return heads.map((h, i) => cell({ text: h, bold: true, fill: ctx.colour, color: COLOURS.surface, size: 18, right: i >= amountFrom }));
}

function sectionRow(label: string, colour: string, span: number, p: number): string[] {
  return [cell({ text: label, span, fill: rgbToHex(tintColor(colour, p)), bold: true, color: colour, size: 18 })];
}

function groupRow(label: string, span: number): string[] {
  return [cell({ text: label, span, fill: COLOURS.grey100, bold: true, color: COLOURS.muted, size: 16 })];
}

const heading = (text: string, ctx: ReportContext) => paragraph(run(text, { bold: true, color: ctx.colour, size: 24 }));

function signatureBlock(): string {
  const sign = (caption: string, width: number) =>
    cell({
      text: "",
      width,
      topBorder: COLOURS.plainaa,
      body:
        paragraph(run(caption, { bold: true, size: 18 })) +
        emptyParagraph +
        emptyParagraph +
        paragraph(run("Nom & Signature", { color: COLOURS.muted, size: 15 })),
    });
  return emptyParagraph + table([3515, 3515, 3516], [[sign("Établi par", 3515), sign("Vérifié par", 3515), sign("Approuvé par", 3516)]]);
}

function signColour(value: number): string {
  const c = toCentimes(value);
  return c > 0 ? GREEN : c < 0 ? RED : COLOURS.faint;
}

function g50Body(rows: readonly G50Row[], ctx: ReportContext): string {
  const t = g50Totals(rows);
  const body = rows.map((r) => {
    const balance = difference(r.debit, r.credit);
    return [
      cell({ text: String(r.cls), bold: true, color: ctx.colour }),
      cell({ text: r.label }),
      amountCell(r.debit),
      amountCell(r.credit),
      amountCell(balance, { bold: true, color: signColour(balance) }),
    ];
  });
  const totalStyle = { bold: true, fill: TOTAL_FILL, color: GREEN };
  const totals = [
    cell({ text: "TOTAUX", span: 2, ...totalStyle, size: 20 }),
    amountCell(t.debit, totalStyle),
    amountCell(t.credit, totalStyle),
    amountCell(t.balance, { ...totalStyle, color: toCentimes(t.balance) >= 0 ? GREEN : RED }),
  ];
  const grid = [700, 4446, 1800, 1800, 1800];
  return table(grid, [headRow(["Cl.", "Libellé", "Débit", "Crédit", "Solde"], 2, ctx), ...body, totals]) + signatureBlock();
}

const faintAmount = (value: number, colour: string, bold = false) =>
  toCentimes(value) === 0 ? amountCell(value, { color: FAINT }) : amountCell(value, { color: colour, bold });

function tcrBody(sections: readonly TcrSection[], ctx: ReportContext): string {
  const t = tcrTotals(sections);
  const grid = [680, 5366, 2250, 2250];
  const heads = headRow(["N°", "Libellé", "Exercice N", "Exercice N-1"], 2, ctx);
  const side = (list: readonly TcrSection[]) =>
    list.flatMap((s) => {
      const colour = sectionColour(s.color, ctx);
      return [
        sectionRow(s.section, colour, 4, 0.12),
        ...s.rows.map((r) => [
          cell({ text: r.num, color: colour }),
          cell({ text: r.label }),
          faintAmount(r.montant_n, COLOURS.grey700),
          faintAmount(r.montant_n1, COLOURS.faint),
        ]),
      ];
    });
  const totalRow = (label: string, value: number, fill: string, colour: string, size: number) => [
    cell({ text: label, span: 2, bold: true, fill, color: colour, size }),
    amountCell(value, { bold: true, fill, color: colour }),
    cell({ text: "—", right: true, fill, color: FAINT }),
  ];
  const resultColour = toCentimes(t.result) >= 0 ? GREEN : RED;
  return (
    heading("Produits", ctx) +
    table(grid, [heads, groupRow("PRODUITS", 4), ...side(t.revenue), totalRow("TOTAL PRODUITS", t.R, TOTAL_FILL, GREEN, 20)]) +
    signatureBlock() +
    pageBreak +
    heading("Charges", ctx) +
    table(grid, [
      heads,
      groupRow("CHARGES", 4),
      ...side(t.expenses),
      totalRow("TOTAL CHARGES", t.C, COLOURS.red100, RED, 20),
      totalRow("RÉSULTAT NET DE L'EXERCICE", Math.abs(t.result), COLOURS.reportResultFill, resultColour, 22),
    ]) +
    signatureBlock()
  );
}

function bilanBody(data: BilanData, ctx: ReportContext): string {
  const assets = data.actif.flatMap((s) => s.rows);
  const liabilities = data.passif.flatMap((s) => s.rows);
  const quarter = Math.floor(Math.floor(TABLE_WIDTH / 2) / 4);
  const label = TABLE_WIDTH - 680 - Math.floor(TABLE_WIDTH / 2);
  const assetGrid = [680, label, quarter, quarter, quarter, quarter];
  const liabilityGrid = [680, label, 2636, 2636];
  const assetRows = data.actif.flatMap((s) => {
    const colour = sectionColour(s.color, ctx);
    return [
      sectionRow(s.section, colour, 6, 0.14),
      ...s.rows.map((r) => [
        cell({ text: r.num, bold: true, color: colour }),
        cell({ text: r.label }),
        amountCell(r.brut),
        faintAmount(r.amort, COLOURS.danger),
        faintAmount(r.net, COLOURS.success, true),
        faintAmount(r.net_n1, COLOURS.faint),
      ]),
    ];
  });
  const totalStyle = { bold: true, fill: TOTAL_FILL, color: GREEN };
  const liabilityRows = data.passif.flatMap((s) => {
    const colour = sectionColour(s.color, ctx);
    return [
      sectionRow(s.section, colour, 4, 0.14),
      ...s.rows.map((r) => [
        cell({ text: r.num, bold: true, color: colour }),
        cell({ text: r.label }),
        faintAmount(r.net, ctx.colour, true),
        faintAmount(r.net_n1, COLOURS.faint),
      ]),
    ];
  });
  return (
    heading("Actif", ctx) +
    table(assetGrid, [
      headRow(["N°", "Intitulé", "Brut N", "Amort.", "Net N", "Net N-1"], 2, ctx),
      ...assetRows,
      [
        cell({ text: "TOTAL ACTIF", span: 2, ...totalStyle, size: 20 }),
        amountCell(total(assets, (r) => r.brut), totalStyle),
        amountCell(total(assets, (r) => r.amort), totalStyle),
        amountCell(total(assets, (r) => r.net), totalStyle),
        amountCell(total(assets, (r) => r.net_n1), { ...totalStyle, color: COLOURS.faint }),
      ],
    ]) +
    signatureBlock() +
    pageBreak +
    heading("Passif", ctx) +
    table(liabilityGrid, [
      headRow(["N°", "Intitulé", "Net N", "Net N-1"], 2, ctx),
      ...liabilityRows,
      [
        cell({ text: "TOTAL PASSIF", span: 2, ...totalStyle, size: 20 }),
        amountCell(total(liabilities, (r) => r.net), totalStyle),
        amountCell(total(liabilities, (r) => r.net_n1), { ...totalStyle, color: COLOURS.faint }),
      ],
    ]) +
    signatureBlock()
  );
}

function contentOf(statement: Statement, ctx: ReportContext): string {
  switch (statement.report_type) {
    case "G50":
      return g50Body(statement.data, ctx);
    case "TCR":
      return tcrBody(statement.data, ctx);
    case "BILAN":
      return bilanBody(statement.data, ctx);
  }
}

/** "Period  |  SCF"; in an Arabic period the bar is its own right-to-left run, so the year stays with its month. */
function subtitle(ctx: ReportContext): string {
  const style = { color: COLOURS.muted, size: 18 };
  const rtl = hasArabic(ctx.period);
  const bar = rtl ? rtlRun("  |  ", style) : run("  |  ", style);
  return paragraph(run(ctx.period, style) + bar + run("Système Comptable Financier (SCF)", style), { rtl });
}

export function reportDocumentXml(statement: Statement, ctx: ReportContext): string {
  const footStyle = { color: COLOURS.faint, size: 15 };
  const company = ctx.identifiers ? `${ctx.companyName}  ·  ${ctx.identifiers}` : ctx.companyName;
  const body = [
    paragraph(run(ctx.title.toUpperCase(), { bold: true, color: ctx.colour, size: 30 }), { rtl: hasArabic(ctx.title) }),
    subtitle(ctx),
    emptyParagraph,
    contentOf(statement, ctx),
    emptyParagraph,
    // The footer line in the report's language: "Généré le" before an Arabic date read backwards.
    paragraph(run(`${company}  ·  Vesk`, footStyle) + tabRun + run(ctx.generatedLine, footStyle), {
      topBorder: COLOURS.plaincc,
      spaceBefore: 120,
      rtl: hasArabic(company + ctx.generatedLine),
    }),
    '<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="113" w:right="679" w:bottom="680" w:left="679" w:header="0" w:footer="0" w:gutter="0"/></w:sectPr>',
  ].join("");
  return `${DECL}<w:document xmlns:w="${W_NS}"><w:body>${body}</w:body></w:document>`;
}

export async function buildReportDocx(statement: Statement, ctx: ReportContext): Promise<Blob> {
  const { default: JSZip } = await import("jszip");
  const zip = new JSZip();
  zip.file("[Content_Types].xml", CONTENT_TYPES);
  zip.file("_rels/.rels", ROOT_RELS);
  zip.file("word/document.xml", reportDocumentXml(statement, ctx));
  zip.file("word/styles.xml", STYLES);
  zip.file("word/_rels/document.xml.rels", DOC_RELS);
  const bytes = await zip.generateAsync({ type: "uint8array" });
  return new Blob([bytes as BlobPart], { type: "application/vnd.openxmlformats-officedocument.wordprocessingml.document" });
}
