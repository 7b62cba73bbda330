import { formatLongDate } from "../../../kit/dates";
import type { StockMovement } from "../data/types";

export interface MovementMonth {
  /** YYYY-MM */
  month: string;
  movements: StockMovement[];
}

/** The movements of one article (or all), by month: newest month first, days ascending inside. */
export function movementMonths(movements: readonly StockMovement[], articleId: string): MovementMonth[] {
  const shown = movements
    .filter((movement) => articleId === "all" || movement.article_id === articleId)
    .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  const months = new Map<string, StockMovement[]>();
  for (const movement of shown) {
    const month = movement.date.slice(0, 7);
    const rows = months.get(month);
    if (rows) rows.push(movement);
    else months.set(month, [movement]);
  }
  return [...months.entries()]
    .sort(([a], [b]) => (a < b ? 1 : a > b ? -1 : 0))
    .map(([month, rows]) => ({ month, movements: rows }));
}

/** "2026-03" → "Mar 2026" (the stock screens are English); a text that names no month as it stands. */
export function monthHeading(month: string): string {
  return formatLongDate(month, "en", "monthShort") || month;
}
