import type { ReportContext } from "../../src/modules/ais/statements/report/reportValues";
import type { Statement } from "../../src/modules/ais/statements/report/statementTypes";

export const context = (over: Partial<ReportContext> = {}): ReportContext => ({
  title: "G50",
  colour: "#d97706",
  companyName: "SARL Atlas Distribution",
  identifiers: "NIF: 000216001234567  ·  RC: 16/00-0123456B21",
  address: "12 Rue Didouche Mourad, Alger-Centre, 16 - Alger",
  period: "Mars 2026",
  generatedOn: "15 décembre 2026",
  generatedLine: "Généré le 15/12/2026",
  ...over,
});

const base = { id: "7", fiscal_year: 2026, generated_at: "2026-12-15T10:00:00Z" };

export const g50 = (rows = [{ cls: 4, label: "Classe 4 — Tiers", debit: 100, credit: 300 }, { cls: 7, label: "Classe 7 — Produits", debit: 1234567.5, credit: 0 }]): Statement => ({
  ...base,
  month: 3,
  report_type: "G50",
  data: rows,
});

export const tcr = (): Statement => ({
  ...base,
  report_type: "TCR",
  data: [
    { section: "Ventes et produits attachés", color: "#22c55e", cls: 7, rows: [{ num: "700", label: "Ventes", montant_n: 1000, montant_n1: 0 }] },
    {
      section: "Achats consommés",
      color: "#f97316",
      cls: 6,
      rows: [
        { num: "600", label: "Achats", montant_n: 1000.1, montant_n1: 20 },
        { num: "606", label: "Fournitures", montant_n: 249.9, montant_n1: 0 },
      ],
    },
  ],
});

export const bilan = (): Statement => ({
  ...base,
  report_type: "BILAN",
  data: {
    actif: [
      { section: "Actif non courant (Immobilisations)", color: "#6366f1", rows: [{ num: "215", label: "Matériel", brut: 300000, amort: 60000, net: 240000, net_n1: 0 }] },
      { section: "Trésorerie et équivalents", color: "not-a-colour", rows: [{ num: "512", label: "Banque", brut: 10000, amort: 0, net: 10000, net_n1: 5000 }] },
    ],
    passif: [{ section: "Capitaux propres", color: "#8b5cf6", rows: [{ num: "101", label: "Capital", net: 250000, net_n1: 5000 }] }],
  },
});
