import type { StockReceipt } from "./types";

function receipt(
  id: string,
  date: string,
  reference: string,
  supplier: string,
  status: string,
  line: { article_id: string; article_name: string; article_code: string; qty: number; unit: string; unit_price: number },
): StockReceipt {
  return { id, date, reference, supplier, status, total_qty: line.qty, total_amount: line.qty * line.unit_price, lines: [line] };
}

export const sampleReceipts: readonly StockReceipt[] = [
  receipt("r1", "2026-01-15", "BON-2026-001", "Métaux du Hodna", "confirmed", { article_id: "1", article_name: "Acier inoxydable", article_code: "MP-001", qty: 300, unit: "kg", unit_price: 2850 }),
  receipt("r2", "2026-01-22", "BON-2026-002", "Alu Tassili", "confirmed", { article_id: "2", article_name: "Aluminium en feuille", article_code: "MP-002", qty: 900, unit: "kg", unit_price: 1200 }),
  receipt("r3", "2026-02-18", "BON-2026-003", "Quincaillerie El Bahia", "draft", { article_id: "4", article_name: "Support mural", article_code: "PF-001", qty: 250, unit: "pcs", unit_price: 4500 }),
  receipt("r4", "2026-02-25", "BON-2026-004", "Lubrifiants Oasis", "confirmed", { article_id: "7", article_name: "Huile de coupe", article_code: "CS-001", qty: 120, unit: "L", unit_price: 680 }),
  receipt("r5", "2026-03-05", "BON-2026-005", "Métaux du Hodna", "cancelled", { article_id: "1", article_name: "Acier inoxydable", article_code: "MP-001", qty: 250, unit: "kg", unit_price: 2850 }),
  receipt("r6", "2026-04-02", "BON-2026-006", "Protection Atlas", "confirmed", { article_id: "8", article_name: "Gants de protection", article_code: "CS-002", qty: 200, unit: "paire", unit_price: 350 }),
  receipt("r7", "2026-05-10", "BON-2026-007", "Emballages Djurdjura", "draft", { article_id: "9", article_name: "Carton d'emballage", article_code: "EM-001", qty: 1000, unit: "pcs", unit_price: 85 }),
  receipt("r8", "2026-06-01", "BON-2026-008", "Cuivrerie de la Soummam", "confirmed", { article_id: "3", article_name: "Cuivre électrolytique", article_code: "MP-003", qty: 40, unit: "kg", unit_price: 9400 }),
];
