import type { MovementType } from "./types";
import { COLOURS } from "../../../kit/tokens";

export interface MovementTypeStyle {
  label: string;
  color: string;
  background: string;
  icon: string;
}

export const movementTypeStyles: Record<MovementType, MovementTypeStyle> = {
  receipt: { label: "Receipt", color: COLOURS.success, background: COLOURS.green50, icon: "↓" },
  sale: { label: "Sale", color: COLOURS.orange600, background: COLOURS.orange50, icon: "↑" },
  adjustment: { label: "Adjustment", color: COLOURS.indigo500, background: COLOURS.indigo50, icon: "~" },
};

export type DocumentKind = "receipt" | "sale";

export const ACCENT: Record<DocumentKind, string> = { receipt: COLOURS.success, sale: COLOURS.orange600 };

const STATUS_LABELS: Record<string, string> = {
  draft: "Draft",
  confirmed: "Confirmed",
  delivered: "Delivered",
  cancelled: "Cancelled",
};

const STATUS_COLORS: Record<DocumentKind, Record<string, string>> = {
  receipt: { draft: COLOURS.muted, confirmed: COLOURS.success, cancelled: COLOURS.danger },
  sale: { draft: COLOURS.muted, confirmed: COLOURS.blue600, delivered: COLOURS.success, cancelled: COLOURS.danger },
};

const UNKNOWN_STATUS_COLOR = COLOURS.muted;

/** An unknown status shows its own text in grey. */
export function statusStyle(kind: DocumentKind, status: string): { label: string; color: string } {
  const color = STATUS_COLORS[kind][status];
  if (color === undefined) return { label: status, color: UNKNOWN_STATUS_COLOR };
  return { label: STATUS_LABELS[status] ?? status, color };
}
