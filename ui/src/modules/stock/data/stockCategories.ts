export interface StockCategory {
  label: string;
  color: string;
}

export const stockCategories: Record<number, StockCategory> = {
  1: { label: "Matières Premières", color: "#0891b2" },
  2: { label: "Produits Finis", color: "#059669" },
  3: { label: "Consommables", color: "#d97706" },
  4: { label: "Emballages", color: "#7c3aed" },
};

export const CATEGORY_NUMBERS = [1, 2, 3, 4] as const;

const UNKNOWN_CATEGORY: StockCategory = { label: "Unknown", color: "#9ca3af" };

export function categoryOf(category: number): StockCategory {
  return stockCategories[category] ?? UNKNOWN_CATEGORY;
}
