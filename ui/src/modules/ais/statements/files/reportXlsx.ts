// The generated statement as a plain workbook: amounts as numbers, one sheet per side.
import { withoutBidiControlsIn } from "../../../../kit/bidiControls";
import type { ReportContext } from "../report/reportValues";
import type { BilanData, G50Row, Statement, TcrSection } from "../report/statementTypes";
import { difference, g50Totals, tcrTotals, total } from "./reportSums";

type Cell = string | number;
type Sheet = { name: string; rows: Cell[][]; widths: number[] };

function headRows(ctx: ReportContext, company: { nif?: string | null; nis?: string | null; rc?: string | null } | null): Cell[][] {
  const rows: Cell[][] = [[ctx.companyName]];
  if (company?.nif) rows.push(["NIF", company.nif]);
  if (company?.nis) rows.push(["NIS", company.nis]);
  if (company?.rc) rows.push(["RC", company.rc]);
  if (ctx.address) rows.push(["Adresse", ctx.address]);
  rows.push([ctx.title, ctx.period]);
  rows.push([ctx.generatedLine, "Vesk — Logiciel comptable algérien"]);
  rows.push([]);
  return rows;
}

function g50Sheet(rows: readonly G50Row[]): Sheet {
  const t = g50Totals(rows);
  return {
    name: "G50",
    widths: [7, 48, 22, 22, 22],
    rows: [
      ["Cl.", "Libellé", "Total Débit", "Total Crédit", "Solde"],
      ...rows.map((r) => [r.cls, r.label, r.debit, r.credit, difference(r.debit, r.credit)]),
      ["", "TOTAUX", t.debit, t.credit, t.balance],
    ],
  };
}

function tcrSheet(sections: readonly TcrSection[]): Sheet {
  const t = tcrTotals(sections);
  const side = (list: readonly TcrSection[]) =>
    list.flatMap((s) => [["", `  ▸  ${s.section}`], ...s.rows.map((r) => [r.num, `    ${r.label}`, r.montant_n, r.montant_n1])]);
  return {
    name: "TCR",
    widths: [8, 58, 22, 22],
    rows: [
      ["N°", "Libellé", "Exercice N", "Exercice N-1"],
      ["", "PRODUITS"],
      ...side(t.revenue),
      ["", "TOTAL PRODUITS", t.R],
      [],
      ["", "CHARGES"],
      ...side(t.expenses),
      ["", "TOTAL CHARGES", t.C],
      [],
      ["", "RÉSULTAT NET DE L'EXERCICE", t.result],
    ],
  };
}

function bilanSheets(data: BilanData): Sheet[] {
  const assets = data.actif.flatMap((s) => s.rows);
  const liabilities = data.passif.flatMap((s) => s.rows);
  return [
    {
      name: "Actif",
      widths: [8, 52, 20, 18, 20, 20],
      rows: [
        ["N°", "Intitulé", "Brut N", "Amort.", "Net N", "Net N-1"],
        ...data.actif.flatMap((s) => [["", `▸  ${s.section}`], ...s.rows.map((r) => [r.num, r.label, r.brut, r.amort, r.net, r.net_n1])]),
        ["", "TOTAL ACTIF", total(assets, (r) => r.brut), total(assets, (r) => r.amort), total(assets, (r) => r.net), total(assets, (r) => r.net_n1)],
      ],
    },
    {
      name: "Passif",
      widths: [8, 52, 22, 22],
      rows: [
        ["N°", "Intitulé", "Net N", "Net N-1"],
        ...data.passif.flatMap((s) => [["", `▸  ${s.section}`], ...s.rows.map((r) => [r.num, r.label, r.net, r.net_n1])]),
        ["", "TOTAL PASSIF", total(liabilities, (r) => r.net), total(liabilities, (r) => r.net_n1)],
      ],
    },
  ];
}

export function reportSheets(statement: Statement): Sheet[] {
  switch (statement.report_type) {
    case "G50":
      return [g50Sheet(statement.data)];
    case "TCR":
      return [tcrSheet(statement.data)];
    case "BILAN":
      return bilanSheets(statement.data);
  }
}

export async function buildReportXlsx(
  statement: Statement,
  ctx: ReportContext,
  company: { nif?: string | null; nis?: string | null; rc?: string | null } | null,
): Promise<Blob> {
  const XLSX = await import("xlsx-js-style");
  const book = XLSX.utils.book_new();
  const head = headRows(ctx, company);
  for (const sheet of reportSheets(statement)) {
    const ws = XLSX.utils.aoa_to_sheet([...head, ...sheet.rows].map((row) => row.map(withoutBidiControlsIn)));
    ws["!cols"] = sheet.widths.map((wch) => ({ wch }));
    XLSX.utils.book_append_sheet(book, ws, sheet.name);
  }
  const bytes = XLSX.write(book, { bookType: "xlsx", type: "array" }) as ArrayBuffer;
  return new Blob([bytes], { type: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet" });
}
