// Three ratios of the books: the ledger page's render and two of the accounting exports, each side measured in the same run:
// - csvText of 100,000 ledger rows against a bare join of the same values;
// - the workbook of 10,000 ledger rows up to the Blob against raw SheetJS writing the same cells.
import { createRequire } from "node:module";
import { csvText } from "../../ui/src/modules/ais/export/csvText";
import { buildXlsxBlob, plainTable } from "../../ui/src/modules/ais/export/workbook";
import type { PlainRow } from "../../ui/src/modules/ais/export/types";
import { RATIO_TABLE_HEAD, ratioRow } from "../ui/stats";
import { ledgerRenderRatio } from "./ledgerRender";

// The writer the export module loads, taken from the UI's own packages.
const XLSX = createRequire(new URL("../../ui/package.json", import.meta.url))("xlsx-js-style") as typeof import("xlsx");

function ledgerRows(count: number): PlainRow[] {
  return Array.from({ length: count }, (_, i) => ({
    Date: `2026-${String((i % 12) + 1).padStart(2, "0")}-${String((i % 28) + 1).padStart(2, "0")}`,
    Libellé: `Règlement client Sétif Emballages ${i}`,
    Tier: i % 3 === 0 ? "Hôtel Les Orangers" : "",
    Débit: i % 2 === 0 ? 1234.56 + i : 0,
    Crédit: i % 2 === 1 ? 987.65 + i : 0,
    Solde: 250000.25 + i * 12.5,
  }));
}

async function timed(run: () => unknown | Promise<unknown>, rounds: number): Promise<number[]> {
  const samples: number[] = [];
  for (let i = 0; i < rounds; i++) {
    const start = performance.now();
    await run();
    samples.push(performance.now() - start);
  }
  return samples;
}

// The bare CSV: every value's own text, joined; no quoting, no number rule, no formula guard.
function bareCsv(rows: readonly PlainRow[]): string {
  const keys = Object.keys(rows[0]!);
  return [keys.join(","), ...rows.map((row) => keys.map((k) => String(row[k] ?? "")).join(","))].join("\n");
}

function rawWorkbook(rows: readonly PlainRow[]): Blob {
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(plainTable(rows)), "Grand Livre");
  const bytes = XLSX.write(book, { bookType: "xlsx", type: "array" }) as ArrayBuffer;
  return new Blob([bytes]);
}

async function main(): Promise<number> {
  const csvRows = ledgerRows(100_000);
  const xlsxRows = ledgerRows(10_000);
  // Warm the writer and the code paths first; then three rounds taking turns.
  await buildXlsxBlob(xlsxRows.slice(0, 100), "Grand Livre");
  rawWorkbook(xlsxRows.slice(0, 100));
  csvText(csvRows.slice(0, 1000));
  bareCsv(csvRows.slice(0, 1000));
  const csv = { measured: [] as number[], baseline: [] as number[] };
  const xlsx = { measured: [] as number[], baseline: [] as number[] };
  for (let round = 0; round < 3; round++) {
    csv.measured.push(...(await timed(() => csvText(csvRows), 3)));
    csv.baseline.push(...(await timed(() => bareCsv(csvRows), 3)));
    xlsx.measured.push(...(await timed(() => buildXlsxBlob(xlsxRows, "Grand Livre"), 3)));
    xlsx.baseline.push(...(await timed(() => rawWorkbook(xlsxRows), 3)));
  }
  const render = ledgerRenderRatio();
  console.log(RATIO_TABLE_HEAD);
  for (const [name, sides, target] of [
    ["csvText, 100,000 rows vs bare join", csv, 1.5],
    ["workbook, 10,000 rows to Blob vs raw SheetJS", xlsx, 1.2],
  ] as const) {
    console.log(ratioRow(name, sides.measured, sides.baseline, target, 1));
  }
  const r = render;
  console.log(`| ledger page, 10,000 movements (${r.rows} table rows drawn) vs bare table | ${r.measured.toFixed(1)} | ${r.baseline.toFixed(1)} | ${(r.measured / r.baseline).toFixed(2)} | <= 2 |`);
  return 0;
}

// Runs while the module loads: the module runner closes afterwards, and the writer loads lazily.
export const exitCode = await main();
