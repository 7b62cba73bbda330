// Rules of the document view: main tag moves, figures, badges and place kinds.
import { formatLongDate } from "../../../kit/dates";
import { COLOURS } from "../../../kit/tokens";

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
  read: { label: "Read", color: COLOURS.blue800, bg: COLOURS.blue100 },
  get: { label: "Export", color: COLOURS.emerald800, bg: COLOURS.emerald100 },
  update: { label: "Edit", color: COLOURS.amber800, bg: COLOURS.amber100 },
  delete: { label: "Delete", color: COLOURS.red800, bg: COLOURS.red100 },
  send: { label: "Share", color: COLOURS.purple800, bg: COLOURS.purple100 },
};

export const accessLevelBadge = (level: string): BadgeStyle => accessLevelBadges[level] ?? { label: level, color: COLOURS.grey700, bg: COLOURS.grey100 };

export const placeKindStyles: Record<string, { color: string; bg: string; border: string }> = {
  physical: { color: COLOURS.amber800, bg: COLOURS.amber50, border: COLOURS.amber200 },
  digital: { color: COLOURS.blue800, bg: COLOURS.blue50, border: COLOURS.blue200 },
  cloud: { color: COLOURS.purple800, bg: COLOURS.violet50, border: COLOURS.violet200 },
};

export function formatUploadDate(iso: string | null | undefined): string {
  return formatLongDate(iso, "en", "moment") || "—";
}

/** The tabs of the view, in order. */
export const VIEW_TABS = ["fields", "metadata", "ocr", "access", "notes"] as const;
export type ViewTab = (typeof VIEW_TABS)[number];
