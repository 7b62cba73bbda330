// Megabyte figures as the Storage & Sync page shows them.
export function formatMegabytes(mb: number): string {
  return mb >= 1024 ? `${(mb / 1024).toFixed(2)} GB` : `${Math.round(mb)} MB`;
}

export function percentUsed(used: number, quota: number): string {
  return `${Math.round((used / quota) * 100)}% used`;
}

export function fillPercent(value: number, max: number): number {
  if (max <= 0) return 0;
  return Math.max(0, Math.min(100, (value / max) * 100));
}
