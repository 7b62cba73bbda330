// The fiscal-year form: typing a year between 1900 and 2100 moves the dates to that calendar year.

export interface YearForm {
  year: number;
  start_date: string;
  end_date: string;
}

export const calendarYear = (year: number): YearForm => ({ year, start_date: `${year}-01-01`, end_date: `${year}-12-31` });

export function withYear(form: YearForm, typed: string): YearForm {
  const year = Number(typed);
  return Number.isInteger(year) && year >= 1900 && year <= 2100 ? calendarYear(year) : { ...form, year };
}
