// The entry list's rules: the period presets, the export rows, the author shown in the detail
// dialog, the role colours and the figures a page draws.
import type { PlainRow } from "../../export";
import { isoLocalDate } from "../../../../kit/dates";
import type { Entry } from "../types";
import { COLOURS } from "../../../../kit/tokens";

export type PresetId = "week" | "month" | "year";

export interface DatePreset {
  id: PresetId;
  label: string;
  range: (now: Date) => { from: string; to: string };
}

/** Periods up to today, on the user's local calendar. */
export const DATE_PRESETS: readonly DatePreset[] = [
  {
    id: "week",
    label: "This Week",
    range: (now) => ({
      from: isoLocalDate(new Date(now.getFullYear(), now.getMonth(), now.getDate() - now.getDay())),
      to: isoLocalDate(now),
    }),
  },
  { id: "month", label: "This Month", range: (now) => ({ from: isoLocalDate(new Date(now.getFullYear(), now.getMonth(), 1)), to: isoLocalDate(now) }) },
  { id: "year", label: "This Year", range: (now) => ({ from: isoLocalDate(new Date(now.getFullYear(), 0, 1)), to: isoLocalDate(now) }) },
];

export function matchingPreset(from: string, to: string, now: Date): PresetId | null {
  return DATE_PRESETS.find((preset) => {
    const range = preset.range(now);
    return range.from === from && range.to === to;
  })?.id ?? null;
}

/** One row per entry with its totals, then one per line, indented by four spaces. */
export function exportRows(entries: readonly Entry[]): PlainRow[] {
  return entries.flatMap((entry) => [
    {
      Date: entry.date,
      Type: entry.entry_type,
      "Réf.": entry.ref_code ?? "",
      Libellé: entry.label,
      Compte: "",
      Débit: entry.total_debit ?? 0,
      Crédit: entry.total_credit ?? 0,
    },
    ...entry.lines.map((line) => ({
      Date: "",
      Type: "",
      "Réf.": "",
      Libellé: `    ${line.label || line.account_name || ""}`,
      Compte: line.account_num || "",
      Débit: line.debit || 0,
      Crédit: line.credit || 0,
    })),
  ]);
}

export interface Member {
  user_id: string;
  username: string;
  email: string;
  role_name: string;
}

export interface SignedInUser {
  id: string;
  username?: string;
  email?: string;
}

export type Author =
  | { kind: "member"; name: string; email: string; role: string }
  | { kind: "self"; name: string; email: string }
  | { kind: "restricted" };

function selfOrRestricted(createdBy: string, user: SignedInUser | null): Author {
  if (user && String(user.id) === createdBy) return { kind: "self", name: user.username ?? "", email: user.email ?? "" };
  return { kind: "restricted" };
}

/** Who made the entry, from the members' answer or its failure. */
export function resolveAuthor(
  createdBy: string,
  answer: { ok: true; members: readonly Member[] } | { ok: false; message: string },
  user: SignedInUser | null,
): Author {
  if (answer.ok) {
    const member = answer.members.find((m) => String(m.user_id) === createdBy);
    if (member) return { kind: "member", name: member.username, email: member.email, role: member.role_name };
    return selfOrRestricted(createdBy, user);
  }
  if (answer.message.includes("members:read") || answer.message.includes("Permission")) return selfOrRestricted(createdBy, user);
  return { kind: "restricted" };
}

const ROLE_COLORS: Record<string, { color: string; background: string }> = {
  owner: { color: COLOURS.amber800, background: COLOURS.amber100 },
  admin: { color: COLOURS.red700, background: COLOURS.red100 },
  manager: { color: COLOURS.blue700, background: COLOURS.blue100 },
  accountant: { color: COLOURS.emerald800, background: COLOURS.emerald100 },
};

export function roleColors(role: string): { color: string; background: string } {
  return ROLE_COLORS[role.toLowerCase()] ?? { color: COLOURS.slate700, background: COLOURS.slate100 };
}

export function pageCount(totalItems: number, pageSize: number): number {
  return Math.max(1, Math.ceil(totalItems / pageSize));
}

// The narrowest a drop-down menu of the list's toolbar is drawn (its CSS min-width).
export const MENU_MIN_WIDTH = 220;

interface Span {
  left: number;
  right: number;
}

/**
 * The edge of its button a drop-down menu is pinned to: the right one, so the menu opens back over
 * the toolbar, unless that would leave the list while pinning it to the left edge keeps it inside
 * (the button wrapped to the start of a narrow toolbar).
 */
export function menuEdge(button: Span, list: Span, menuWidth = MENU_MIN_WIDTH): "left" | "right" {
  return button.right - menuWidth < list.left && button.left + menuWidth <= list.right ? "left" : "right";
}

/** Every figure a page of entries draws: the entries' totals and their lines' amounts. */
export function pageFigures(entries: readonly Entry[], format: (value: number) => string): string[] {
  return entries.flatMap((entry) => [
    format(entry.total_debit ?? 0),
    format(entry.total_credit ?? 0),
    ...entry.lines.flatMap((line) => [format(line.debit || 0), format(line.credit || 0)]),
  ]);
}
