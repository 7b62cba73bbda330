// Rules of the document view: main tag moves, figures, badges and place kinds.
import { formatLongDate } from "../../../kit/dates";

export interface TypeAndTags {
  type: string;
  tags: string[];
}

/** `tag` becomes the type; the former type, when set and different, joins the end of the tags. */
export function makeMainTag({ type, tags }: TypeAndTags, tag: string): TypeAndTags {
  const rest = tags.filter((t) => t !== tag);
  return { type: tag, tags: type && type !== tag && !rest.includes(type) ? [...rest, type] : rest };
}

/** The type becomes empty and moves into the tags the same way. */
export function removeMainTag({ type, tags }: TypeAndTags): TypeAndTags {
  return { type: "", tags: type && !tags.includes(type) ? [...tags, type] : tags };
}

/** A typed title to send: trimmed, only when not blank and different from the title. */
export function titleToCommit(typed: string, title: string): string | null {
  const trimmed = typed.trim();
  return trimmed && typed !== title ? trimmed : null;
}

export interface BadgeStyle {
  label: string;
  color: string;
  bg: string;
}

export const accessLevelBadges: Record<string, BadgeStyle> = {
  read: { label: "Read", color: "#1e40af", bg: "#dbeafe" },
  get: { label: "Export", color: "#065f46", bg: "#d1fae5" },
  update: { label: "Edit", color: "#92400e", bg: "#fef3c7" },
  delete: { label: "Delete", color: "#991b1b", bg: "#fee2e2" },
  send: { label: "Share", color: "#6b21a8", bg: "#f3e8ff" },
};

export const accessLevelBadge = (level: string): BadgeStyle => accessLevelBadges[level] ?? { label: level, color: "#374151", bg: "#f3f4f6" };

export const placeKindStyles: Record<string, { color: string; bg: string; border: string }> = {
  physical: { color: "#92400e", bg: "#fffbeb", border: "#fde68a" },
  digital: { color: "#1e40af", bg: "#eff6ff", border: "#bfdbfe" },
  cloud: { color: "#6b21a8", bg: "#f5f3ff", border: "#ddd6fe" },
};

export function formatUploadDate(iso: string | null | undefined): string {
  return formatLongDate(iso, "en", "moment") || "—";
}

/** The tabs of the view, in order. */
export const VIEW_TABS = ["fields", "metadata", "ocr", "access", "notes"] as const;
export type ViewTab = (typeof VIEW_TABS)[number];
