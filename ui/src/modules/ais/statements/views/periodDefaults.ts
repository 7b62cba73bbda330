// The page's starting dates, in the user's local calendar.

export function startOfYear(now = new Date()): string {
  return `${now.getFullYear()}-01-01`;
}
