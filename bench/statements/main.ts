// Two ratios of the statement builders, both sides measured in the same run:
// - the balance sheet and income statement of 5,000 accounts against sorting and summing the same rows;
// - the PDF of a 1,000-row balance sheet against jsPDF + autotable drawing the same cells unstyled.
import { jsPDF } from "jspdf";
import { autoTable } from "jspdf-autotable";
import { buildBalanceSheet } from "../../ui/src/modules/ais/statements/books/balanceSheet";
import type { BookBalanceRow } from "../../ui/src/modules/ais/statements/books/bookRows";
import { buildIncomeStatement } from "../../ui/src/modules/ais/statements/books/incomeStatement";
import { buildReportPdf } from "../../ui/src/modules/ais/statements/files/reportPdf";
import type { Statement } from "../../ui/src/modules/ais/statements/report/statementTypes";
import { RATIO_TABLE_HEAD, ratioRow } from "../ui/stats";

const CLASSES = ["1", "2", "3", "4", "5", "6", "7"];

function accounts(n: number): BookBalanceRow[] {
  return Array.from({ length: n }, (_, i) => {
    const num = `${CLASSES[i % 7]}${String(i).padStart(5, "0")}`;
    const d = ((i * 7919) % 100_000) / 100;
    const c = ((i * 104_729) % 100_000) / 100;
    return { account_num: num, account_name: `Compte ${num}`, total_debit: d, total_credit: c, solde_debit: Math.max(0, d - c), solde_credit: Math.max(0, c - d) };
  });
}

function baseline(rows: readonly BookBalanceRow[]): number {
  const sorted = [...rows].sort((a, b) => a.account_num.localeCompare(b.account_num));
  let sum = 0;
  for (const r of sorted) sum += Math.round(r.solde_debit * 100) - Math.round(r.solde_credit * 100) + Math.round(r.total_debit * 100);
  return sum;
}

async function time(fn: () => unknown | Promise<unknown>, rounds: number): Promise<number[]> {
  const out: number[] = [];
  for (let i = 0; i < rounds; i++) {
    const start = performance.now();
    await fn();
    out.push(performance.now() - start);
  }
  return out;
}

function bigBilan(n: number): Statement {
  const rows = Array.from({ length: n }, (_, i) => ({ num: `2${i}`, label: `Immobilisation ${i}`, brut: 1000 + i, amort: i, net: 1000, net_n1: 900 }));
  return {
    id: "1",
    report_type: "BILAN",
    fiscal_year: 2026,
    generated_at: "2026-12-31T00:00:00Z",
    data: { actif: [{ section: "Actif non courant", color: "#6366f1", rows }], passif: [{ section: "Capitaux propres", color: "#8b5cf6", rows: [{ num: "101", label: "Capital", net: 1, net_n1: 1 }] }] },
  };
}

function plainPdf(statement: Statement): ArrayBuffer {
  if (statement.report_type !== "BILAN") throw new Error("BILAN expected");
  const doc = new jsPDF({ unit: "pt", format: "a4" });
  autoTable(doc, { body: statement.data.actif[0]!.rows.map((r) => [r.num, r.label, String(r.brut), String(r.amort), String(r.net), String(r.net_n1)]) });
  doc.addPage();
  autoTable(doc, { body: statement.data.passif[0]!.rows.map((r) => [r.num, r.label, String(r.net), String(r.net_n1)]) });
  return doc.output("arraybuffer");
}

export async function main(): Promise<number> {
  const rows = accounts(5000);
  const ctx = { title: "Bilan", colour: "#4f46e5", companyName: "SARL Atlas Distribution", identifiers: "", address: "", period: "Exercice 2026", generatedOn: "31 décembre 2026", generatedLine: "" };
  const bilan = bigBilan(1000);
  const cases = [
    {
      name: "balance sheet + income statement, 5,000 accounts",
      measured: () => {
        buildBalanceSheet(rows, [], { lang: "fr", hideEmpty: false, calcResult: true });
        buildIncomeStatement(rows, [], "fr");
      },
      baseline: () => baseline(rows),
      rounds: 30,
      target: 3,
    },
    { name: "PDF of a 1,000-row balance sheet", measured: () => buildReportPdf(bilan, ctx), baseline: () => plainPdf(bilan), rounds: 5, target: 1.5 },
  ];
  console.log(RATIO_TABLE_HEAD);
  for (const c of cases) {
    await time(c.measured, 2);
    await time(c.baseline, 2);
    const m: number[] = [];
    const b: number[] = [];
    for (let round = 0; round < 3; round++) {
      m.push(...(await time(c.measured, c.rounds)));
      b.push(...(await time(c.baseline, c.rounds)));
    }
    console.log(ratioRow(c.name, m, b, c.target));
  }
  return 0;
}

export const exitCode = await main();
