// The fiscal year a date falls in: the company's own years first, else the calendar year.

export interface YearBounds {
  from: string;
  to: string;
}

export function fiscalYearOf(date: string, years: readonly { start_date: string; end_date: string }[]): YearBounds {
  const own = years.find((y) => y.start_date <= date && date <= y.end_date);
  if (own) return { from: own.start_date, to: own.end_date };
  const year = date.slice(0, 4);
  return { from: `${year}-01-01`, to: `${year}-12-31` };
}
