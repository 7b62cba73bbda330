const STOCK_NUMBER = new Intl.NumberFormat("fr-DZ", { minimumFractionDigits: 0, maximumFractionDigits: 2 });

/** Article and valuation figures: "—" for 0, else the magnitude in the French (Algeria) format. */
export function formatStockNumber(value: number): string {
  if (value === 0 || !Number.isFinite(value)) return "—";
  return STOCK_NUMBER.format(Math.abs(value));
}
