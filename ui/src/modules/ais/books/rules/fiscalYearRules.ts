// The fiscal-year form: typing a year between 1900 and 2100 moves the dates to that calendar year.
// The field keeps the text as typed, so a cleared field stays empty instead of showing 0.

export interface YearForm {
  yearText: string;
  start_date: string;
  end_date: string;
}

export const calendarYear = (year: number): YearForm => ({ yearText: String(year), start_date: `${year}-01-01`, end_date: `${year}-12-31` });

export function withYear(form: YearForm, typed: string): YearForm {
  const year = Number(typed);
  if (typed.trim() !== "" && Number.isInteger(year) && year >= 1900 && year <= 2100) return calendarYear(year);
  return { ...form, yearText: typed };
}

/** The year the form would create, or null while the field holds no whole year. */
export function formYear(form: YearForm): number | null {
  const year = Number(form.yearText);
  return /^\d+$/.test(form.yearText.trim()) && year > 0 ? year : null;
}

/** The year a new fiscal year's form proposes: this one, unless the company has it; then the year after its latest. */
export function proposedYear(existing: readonly number[], current: number): number {
  return existing.includes(current) ? Math.max(...existing) + 1 : current;
}
