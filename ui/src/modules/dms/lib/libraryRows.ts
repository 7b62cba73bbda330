// The library drawn as rows of a window: each group's heading, then its cards a row of columns at
// a time (grid) or one document a row (list). Only the rows near the view are drawn.
import type { DmsDocument, GroupBy, LibraryView } from "../state/types";
import { formatGroupLabel, type DocumentGroup } from "./helpers";

export type LibraryRow =
  | { kind: "group"; key: string; group: string; label: string; count: number | null; collapsed: boolean }
  | { kind: "cards"; key: string; docs: DmsDocument[] }
  | { kind: "doc"; key: string; doc: DmsDocument };

export const CARD_MIN_WIDTH = 216;
export const CARD_GAP = 12;

/** Columns of cards at least `CARD_MIN_WIDTH` wide with their gaps in the given width. */
export function cardColumns(width: number): number {
  return Math.max(1, Math.floor((width + CARD_GAP) / (CARD_MIN_WIDTH + CARD_GAP)));
}

/** `countOf` gives a group's count as the server has it, null while unknown: loaded rows are only a page. */
export function libraryRows(
  groups: readonly DocumentGroup[],
  groupBy: GroupBy,
  viewMode: LibraryView,
  columns: number,
  collapsed: ReadonlySet<string>,
  countOf: (key: string) => number | null,
): LibraryRow[] {
  const rows: LibraryRow[] = [];
  for (const group of groups) {
    const shut = collapsed.has(group.key);
    rows.push({ kind: "group", key: `g:${group.key}`, group: group.key, label: formatGroupLabel(group.key, groupBy), count: countOf(group.key), collapsed: shut });
    if (shut) continue;
    if (viewMode === "list") {
      for (const doc of group.docs) rows.push({ kind: "doc", key: `d:${doc.id}`, doc });
      continue;
    }
    for (let start = 0; start < group.docs.length; start += columns) {
      const docs = group.docs.slice(start, start + columns);
      rows.push({ kind: "cards", key: `c:${group.key}:${docs[0]!.id}`, docs });
    }
  }
  return rows;
}
