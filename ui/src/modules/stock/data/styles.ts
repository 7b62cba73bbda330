import type { MovementType } from "./types";

export interface MovementTypeStyle {
  label: string;
  color: string;
  background: string;
  icon: string;
}

export const movementTypeStyles: Record<MovementType, MovementTypeStyle> = {
  receipt: { label: "Receipt", color: "#059669", background: "#f0fdf4", icon: "↓" },
  sale: { label: "Sale", color: "#ea580c", background: "#fff7ed", icon: "↑" },
  adjustment: { label: "Adjustment", color: "#6366f1", background: "#eef2ff", icon: "~" },
};

export type DocumentKind = "receipt" | "sale";

export const ACCENT: Record<DocumentKind, string> = { receipt: "#059669", sale: "#ea580c" };

const STATUS_LABELS: Record<string, string> = {
  draft: "Draft",
  confirmed: "Confirmed",
  delivered: "Delivered",
  cancelled: "Cancelled",
};

const STATUS_COLORS: Record<DocumentKind, Record<string, string>> = {
  receipt: { draft: "#6b7280", confirmed: "#059669", cancelled: "#dc2626" },
  sale: { draft: "#6b7280", confirmed: "#2563eb", delivered: "#059669", cancelled: "#dc2626" },
};

const UNKNOWN_STATUS_COLOR = "#6b7280";

/** An unknown status shows its own text in grey. */
export function statusStyle(kind: DocumentKind, status: string): { label: string; color: string } {
  const color = STATUS_COLORS[kind][status];
  if (color === undefined) return { label: status, color: UNKNOWN_STATUS_COLOR };
  return { label: STATUS_LABELS[status] ?? status, color };
}
