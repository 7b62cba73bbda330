import type { SaleLine, StockSale } from "./types";

function sale(id: string, date: string, reference: string, client: string, status: string, lines: SaleLine[]): StockSale {
  const total_qty = lines.reduce((sum, line) => sum + line.qty, 0);
  const total_amount = lines.reduce((sum, line) => sum + (line.qty * line.sale_price * (100 - line.discount)) / 100, 0);
  return { id, date, reference, client, status, total_qty, total_amount, lines };
}

export const sampleSales: readonly StockSale[] = [
  sale("v1", "2026-02-03", "VTE-2026-001", "Bâtiments du Sahel", "delivered", [
    { article_id: "1", article_name: "Acier inoxydable", qty: 50, unit: "kg", sale_price: 3420, discount: 0 },
  ]),
  sale("v2", "2026-03-12", "VTE-2026-002", "Menuiserie Tell", "delivered", [
    { article_id: "2", article_name: "Aluminium en feuille", qty: 80, unit: "kg", sale_price: 1440, discount: 0 },
  ]),
  sale("v3", "2026-03-20", "VTE-2026-003", "Constructions Hoggar", "confirmed", [
    { article_id: "1", article_name: "Acier inoxydable", qty: 40, unit: "kg", sale_price: 3420, discount: 10 },
  ]),
  sale("v4", "2026-04-08", "VTE-2026-004", "Atelier interne", "delivered", [
    { article_id: "4", article_name: "Support mural", qty: 50, unit: "pcs", sale_price: 5400, discount: 0 },
    { article_id: "9", article_name: "Carton d'emballage", qty: 0, unit: "pcs", sale_price: 0, discount: 0 },
  ]),
  sale("v5", "2026-04-14", "VTE-2026-005", "Garage des Aurès", "cancelled", [
    { article_id: "7", article_name: "Huile de coupe", qty: 25, unit: "L", sale_price: 816, discount: 0 },
  ]),
  sale("v6", "2026-05-06", "VTE-2026-006", "Électricité Mitidja", "confirmed", [
    { article_id: "5", article_name: "Armoire électrique", qty: 2, unit: "pcs", sale_price: 102000, discount: 0 },
  ]),
  sale("v7", "2026-06-01", "VTE-2026-007", "Bâtiments du Sahel", "draft", [
    { article_id: "8", article_name: "Gants de protection", qty: 100, unit: "paire", sale_price: 420, discount: 0 },
  ]),
];
