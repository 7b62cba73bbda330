// The page's starting dates, in the user's local calendar.

const pad = (n: number) => String(n).padStart(2, "0");

export function localDate(now = new Date()): string {
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}

export function startOfYear(now = new Date()): string {
  return `${now.getFullYear()}-01-01`;
}
