import type { StockMovement } from "./types";

// Per article each balance is the previous one plus what came in minus what went out, and the last
// one is the article's quantity in the sample catalogue.
export const sampleMovements: readonly StockMovement[] = [
  { id: "m1", date: "2026-01-15", article_id: "1", article_name: "Acier inoxydable", type: "receipt", qty_in: 300, qty_out: 0, running_balance: 300, reference: "BON-2026-001", note: "Livraison Métaux du Hodna" },
  { id: "m2", date: "2026-01-22", article_id: "2", article_name: "Aluminium en feuille", type: "receipt", qty_in: 900, qty_out: 0, running_balance: 900, reference: "BON-2026-002", note: "Commande trimestrielle" },
  { id: "m3", date: "2026-02-10", article_id: "1", article_name: "Acier inoxydable", type: "sale", qty_in: 0, qty_out: 50, running_balance: 250, reference: "VTE-2026-001", note: "Vente à Bâtiments du Sahel" },
  { id: "m4", date: "2026-02-18", article_id: "4", article_name: "Support mural", type: "receipt", qty_in: 250, qty_out: 0, running_balance: 250, reference: "BON-2026-003", note: "Sortie de fabrication" },
  { id: "m5", date: "2026-02-25", article_id: "7", article_name: "Huile de coupe", type: "receipt", qty_in: 120, qty_out: 0, running_balance: 120, reference: "BON-2026-004", note: "Livraison Lubrifiants Oasis" },
  { id: "m6", date: "2026-03-05", article_id: "1", article_name: "Acier inoxydable", type: "receipt", qty_in: 250, qty_out: 0, running_balance: 500, reference: "BON-2026-005", note: "Réassort" },
  { id: "m7", date: "2026-03-12", article_id: "2", article_name: "Aluminium en feuille", type: "sale", qty_in: 0, qty_out: 80, running_balance: 820, reference: "VTE-2026-002", note: "" },
  { id: "m8", date: "2026-03-20", article_id: "1", article_name: "Acier inoxydable", type: "sale", qty_in: 0, qty_out: 40, running_balance: 460, reference: "VTE-2026-003", note: "Vente comptoir" },
  { id: "m9", date: "2026-04-08", article_id: "4", article_name: "Support mural", type: "sale", qty_in: 0, qty_out: 50, running_balance: 200, reference: "VTE-2026-004", note: "Vente à Atelier interne" },
  { id: "m10", date: "2026-04-14", article_id: "7", article_name: "Huile de coupe", type: "sale", qty_in: 0, qty_out: 25, running_balance: 95, reference: "VTE-2026-005", note: "Consommation atelier" },
  { id: "m11", date: "2026-05-12", article_id: "1", article_name: "Acier inoxydable", type: "adjustment", qty_in: 0, qty_out: 10, running_balance: 450, reference: "ADJ-2026-001", note: "Écart d'inventaire" },
];
