// The three read-only layouts every company starts from; only a saved clone reaches the server.
import type { RowKind, StatementTemplateSection } from "./templateTypes";

export interface BuiltinTemplate {
  key: string;
  name: string;
  description: string;
  report_type: "BILAN" | "TCR" | "G50";
  sections: StatementTemplateSection[];
}

type ItemRow = [RowKind, string, string, string];

function section(key: string, title: string, items: ItemRow[]): StatementTemplateSection {
  return {
    id: key,
    title,
    rows: items.map(([kind, code, label, formula], i) => ({ id: `${key}-${i}`, kind, code, label, formula })),
  };
}

export const BUILTIN_STATEMENT_TEMPLATES: readonly BuiltinTemplate[] = [
  {
    key: "bilan",
    name: "Bilan SCF Standard",
    description: "Actif / Passif — PCG algérien",
    report_type: "BILAN",
    sections: [
      section("b1", "ACTIF NON COURANT", [
        ["account", "20", "Immobilisations incorporelles", "@solde(20*)"],
        ["account", "21", "Immobilisations corporelles", "@solde(21*)"],
        ["account", "23", "Immobilisations en cours", "@solde(23*)"],
        ["account", "26", "Participations", "@solde(26*)"],
        ["total", "", "Total ANC", "#20+21+23+26"],
      ]),
      section("b2", "ACTIF COURANT", [
        ["account", "3", "Stocks et en-cours", "@classe(3)"],
        ["account", "40", "Clients", "@debit(40*)"],
        ["account", "44", "État — débiteurs", "@debit(44*)"],
        ["account", "51", "Banques", "@solde(51*)"],
        ["account", "53", "Caisse", "@solde(53*)"],
        ["total", "", "Total AC", "#3+40+44+51+53"],
      ]),
      section("b3", "CAPITAUX PROPRES", [
        ["account", "101", "Capital émis", "@solde(101*)"],
        ["account", "106", "Réserves", "@solde(106*)"],
        ["account", "12", "Résultat", "@solde(12*)"],
        ["total", "", "Total CP", "#101+106+12"],
      ]),
      section("b4", "PASSIFS NON COURANTS", [
        ["account", "16", "Emprunts LT", "@credit(16*)"],
        ["total", "", "Total PNC", "#16"],
      ]),
      section("b5", "PASSIFS COURANTS", [
        ["account", "40", "Fournisseurs", "@credit(40*)"],
        ["account", "44", "État — créditeurs", "@credit(44*)"],
        ["total", "", "Total PC", "#40+44"],
      ]),
    ],
  },
  {
    key: "tcr",
    name: "TCR SCF Standard",
    description: "Produits d'exploitation / Charges d'exploitation",
    report_type: "TCR",
    sections: [
      section("t1", "PRODUITS D'EXPLOITATION", [
        ["account", "70", "Ventes et produits annexes", "@solde(70*)"],
        ["account", "72", "Production immobilisée", "@solde(72*)"],
        ["account", "74", "Subventions d'exploitation", "@solde(74*)"],
        ["account", "75", "Autres produits opérationnels", "@solde(75*)"],
        ["total", "", "TOTAL I — Produits", "#70+72+74+75"],
      ]),
      section("t2", "CHARGES D'EXPLOITATION", [
        ["account", "60", "Achats consommés", "@solde(60*)"],
        ["account", "63", "Charges de personnel", "@solde(63*)"],
        ["account", "65", "Impôts et taxes", "@solde(65*)"],
        ["account", "68", "Dotations aux amortissements", "@solde(68*)"],
        ["total", "", "TOTAL II — Charges", "#60+63+65+68"],
      ]),
      section("t3", "RÉSULTAT", [["total", "", "RÉSULTAT NET (I − II)", "#70+72+74+75-60-63-65-68"]]),
    ],
  },
  {
    key: "g50",
    name: "G50 — Tableau mensuel",
    description: "Mouvements par classe de compte",
    report_type: "G50",
    sections: [
      section("g1", "CLASSES", [
        ["account", "1", "Classe 1 — Capitaux", "@classe(1)"],
        ["account", "2", "Classe 2 — Immobilisations", "@classe(2)"],
        ["account", "3", "Classe 3 — Stocks", "@classe(3)"],
        ["account", "4", "Classe 4 — Tiers", "@classe(4)"],
        ["account", "5", "Classe 5 — Financiers", "@classe(5)"],
        ["account", "6", "Classe 6 — Charges", "@classe(6)"],
        ["account", "7", "Classe 7 — Produits", "@classe(7)"],
        ["total", "", "TOTAL", "#1+2+3+4+5+6+7"],
      ]),
    ],
  },
];
