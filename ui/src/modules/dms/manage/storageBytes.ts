/** B below 1 KiB, KB with one decimal, MB and GB with two. */
export function formatStorageBytes(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 ** 2) return `${(bytes / 1024).toFixed(1)} KB`;
  if (bytes < 1024 ** 3) return `${(bytes / 1024 ** 2).toFixed(2)} MB`;
  return `${(bytes / 1024 ** 3).toFixed(2)} GB`;
}

export interface StatRow {
  label: string;
  bytes: number;
  count: number;
}

export interface StatFigures {
  total_bytes: number;
  document_count: number;
  by_type: StatRow[];
  by_month: StatRow[];
  by_storage_place: StatRow[];
}

const rows = (value: unknown): StatRow[] =>
  Array.isArray(value)
    ? value.map((row: Record<string, unknown>) => ({ label: String(row?.label ?? ""), bytes: Number(row?.bytes) || 0, count: Number(row?.count) || 0 }))
    : [];

/** The figures of the server's answer (absent fields count as 0 or empty); none before one is read. */
export function readStats(stats: Record<string, unknown> | null): StatFigures | null {
  if (stats === null) return null;
  return {
    total_bytes: Number(stats.total_bytes) || 0,
    document_count: Number(stats.document_count) || 0,
    by_type: rows(stats.by_type),
    by_month: rows(stats.by_month),
    by_storage_place: rows(stats.by_storage_place),
  };
}
