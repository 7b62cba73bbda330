// The Shortcuts page's search and its grouping into sections.
import type { Shortcut } from "./sampleData";

export function filterShortcuts(shortcuts: readonly Shortcut[], query: string): Shortcut[] {
  const needle = query.toLowerCase();
  return shortcuts.filter(
    (s) => s.label.toLowerCase().includes(needle) || s.keys.join("").toLowerCase().includes(needle),
  );
}

/** Sections in the order of their first remaining row. */
export function groupBySection(shortcuts: readonly Shortcut[]): { section: string; rows: Shortcut[] }[] {
  const groups = new Map<string, Shortcut[]>();
  for (const s of shortcuts) {
    const rows = groups.get(s.section) ?? [];
    rows.push(s);
    groups.set(s.section, rows);
  }
  return [...groups].map(([section, rows]) => ({ section, rows }));
}
