// The library's groups, cards and list rows in a window of the scrolling page: only the rows near
// the view are drawn, and reaching the end of what is loaded asks for the next page.
import { useVirtualizer } from "@tanstack/react-virtual";
import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { CARD_GAP, cardColumns, libraryRows, type LibraryRow } from "../../lib/libraryRows";
import type { DocumentGroup } from "../../lib/helpers";
import type { DmsDocument, GroupBy, LibraryView } from "../../state/types";
import { DocCard } from "../DocCard";
import { DocListItem } from "../DocListItem";
import { GroupPill } from "../kit";
import { useElementWidth } from "../useElementWidth";

interface Props {
  scroller: RefObject<HTMLElement | null>;
  groups: readonly DocumentGroup[];
  groupBy: GroupBy;
  viewMode: LibraryView;
  collapsed: ReadonlySet<string>;
  /** A group's count as the server has it; null while unknown. */
  countOf: (key: string) => number | null;
  toggleGroup: (key: string) => void;
  onView: (doc: DmsDocument) => void;
  onShare: (doc: DmsDocument, anchor: HTMLElement | null) => void;
  /** Called when the drawn rows reach the last loaded one. */
  onNearEnd: () => void;
}

const CARD_HEIGHT = 322;
const GROUP_HEIGHT = 54;
const LIST_ROW_HEIGHT = 64;
const OVERSCAN = 3;

const estimate = (row: LibraryRow | undefined) => (row?.kind === "group" ? GROUP_HEIGHT : row?.kind === "cards" ? CARD_HEIGHT + CARD_GAP : LIST_ROW_HEIGHT);

export function LibraryRows({ scroller, groups, groupBy, viewMode, collapsed, countOf, toggleGroup, onView, onShare, onNearEnd }: Props) {
  const list = useRef<HTMLDivElement>(null);
  const width = useElementWidth(list);
  const columns = cardColumns(width ?? 0);
  const rows = libraryRows(groups, groupBy, viewMode, columns, collapsed, countOf);
  const [top, setTop] = useState(0);

  // The rows start below the page's heading and filters inside the same scrolling box.
  useLayoutEffect(() => {
    const box = scroller.current;
    const own = list.current;
    if (!box || !own) return;
    setTop(own.getBoundingClientRect().top - box.getBoundingClientRect().top + box.scrollTop);
  }, [scroller, groups, width]);

  // The virtualiser hands back fresh functions on every draw, which the compiler cannot memoise.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement: () => scroller.current,
    estimateSize: (index) => estimate(rows[index]),
    getItemKey: (index) => rows[index]?.key ?? index,
    overscan: OVERSCAN,
    scrollMargin: top,
  });
  const items = virtualizer.getVirtualItems();
  const lastDrawn = items.at(-1)?.index ?? -1;

  useEffect(() => {
    if (rows.length > 0 && lastDrawn >= rows.length - 1 - OVERSCAN) onNearEnd();
  }, [lastDrawn, rows.length, onNearEnd]);

  return (
    <div ref={list} data-testid="library-rows" data-count={groups.reduce((sum, group) => sum + group.docs.length, 0)} style={{ position: "relative", height: virtualizer.getTotalSize() }}>
      {items.map((item) => {
        const row = rows[item.index]!;
        return (
          <div key={item.key} ref={virtualizer.measureElement} data-index={item.index} style={{ position: "absolute", top: 0, left: 0, width: "100%", transform: `translateY(${item.start - top}px)` }}>
            {row.kind === "group" ? (
              <section aria-label={row.label}>
                <GroupPill label={row.label} count={row.count} collapsed={row.collapsed} toggle={() => toggleGroup(row.group)} />
              </section>
            ) : row.kind === "cards" ? (
              <div style={{ display: "grid", gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))`, gap: CARD_GAP, paddingBottom: CARD_GAP }}>
                {row.docs.map((doc) => (
                  <DocCard key={doc.id} doc={doc} onView={onView} onShare={(d) => onShare(d, null)} />
                ))}
              </div>
            ) : (
              <DocListItem doc={row.doc} onView={onView} onShare={onShare} />
            )}
          </div>
        );
      })}
    </div>
  );
}
