import { COLOURS } from "../../../kit/tokens";

export interface StockCategory {
  label: string;
  color: string;
}

export const stockCategories: Record<number, StockCategory> = {
  1: { label: "Matières Premières", color: COLOURS.cyan600 },
  2: { label: "Produits Finis", color: COLOURS.success },
  3: { label: "Consommables", color: COLOURS.warning },
  4: { label: "Emballages", color: COLOURS.violet600 },
};

export const CATEGORY_NUMBERS = [1, 2, 3, 4] as const;

const UNKNOWN_CATEGORY: StockCategory = { label: "Unknown", color: COLOURS.faint };

export function categoryOf(category: number): StockCategory {
  return stockCategories[category] ?? UNKNOWN_CATEGORY;
}
