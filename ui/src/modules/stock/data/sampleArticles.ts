import type { Article } from "./types";

export const sampleArticles: readonly Article[] = [
  { id: "1", code: "MP-001", name: "Acier inoxydable", category: 1, unit: "kg", price: 2850, qty: 450, price_editable: false },
  { id: "2", code: "MP-002", name: "Aluminium en feuille", category: 1, unit: "kg", price: 1200, qty: 820, price_editable: true },
  { id: "3", code: "MP-003", name: "Cuivre électrolytique", category: 1, unit: "kg", price: 9400, qty: 130, price_editable: false },
  { id: "4", code: "PF-001", name: "Support mural", category: 2, unit: "pcs", price: 4500, qty: 200, price_editable: true },
  { id: "5", code: "PF-002", name: "Armoire électrique", category: 2, unit: "pcs", price: 85000, qty: 12, price_editable: true },
  { id: "6", code: "PF-003", name: "Châssis de machine", category: 2, unit: "pcs", price: 125000, qty: 8, price_editable: true },
  { id: "7", code: "CS-001", name: "Huile de coupe", category: 3, unit: "L", price: 680, qty: 95, price_editable: false },
  { id: "8", code: "CS-002", name: "Gants de protection", category: 3, unit: "paire", price: 350, qty: 500, price_editable: false },
  { id: "9", code: "EM-001", name: "Carton d'emballage", category: 4, unit: "pcs", price: 85, qty: 2400, price_editable: false },
];
