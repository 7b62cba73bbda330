// One sheet drawn as a table of text: cells are values, never markup. A long sheet in a scrolling
// box draws only the rows near the view, so opening it costs a screenful of rows, not the sheet; a
// hidden row holding each column's widest text keeps the columns as wide as the whole sheet makes
// them, so they stay put while the rows under them change.
import { useVirtualizer } from "@tanstack/react-virtual";
import { useMemo, type CSSProperties } from "react";
import { sheetLayout, widestTexts, windowStart, type PlacedCell } from "./sheetLayout";
import type { SheetTable } from "./workbookSheets";

/** Sheets with fewer rows are drawn whole. */
export const WINDOWED_FROM = 200;
const ROW_HEIGHT = 24;
const OVERSCAN = 10;

const SIZER: CSSProperties = { visibility: "hidden", height: 0, lineHeight: 0, paddingTop: 0, paddingBottom: 0, borderTopWidth: 0, borderBottomWidth: 0 };

interface Props {
  table: SheetTable;
  /**
   * The box the sheet scrolls in; given, a long sheet draws only the rows near the view (none while
   * the box is still null, before it is mounted).
   */
  scroller?: HTMLElement | null;
}

export function SheetTableView({ table, scroller }: Props) {
  const rows = useMemo(() => sheetLayout(table), [table]);
  const sized = table.widths.some((width) => width > 0);
  return (
    <table>
      {sized && (
        <colgroup>
          {table.widths.map((width, i) => (
            <col key={i} style={width > 0 ? { width } : undefined} />
          ))}
        </colgroup>
      )}
      {scroller !== undefined && rows.length >= WINDOWED_FROM ? (
        <WindowedRows rows={rows} table={table} scroller={scroller} />
      ) : (
        <tbody>
          {rows.map((cells, r) => (
            <SheetRow key={r} cells={cells} rowsLeft={rows.length - r} />
          ))}
        </tbody>
      )}
    </table>
  );
}

/** A merged area reaches at most to the last row drawn (`rowsLeft` counts this one). */
function SheetRow({ cells, rowsLeft, index, measure }: { cells: PlacedCell[]; rowsLeft: number; index?: number; measure?: (row: HTMLTableRowElement | null) => void }) {
  return (
    <tr ref={measure} data-index={index}>
      {cells.map((cell) => (
        <td key={cell.col} rowSpan={Math.min(cell.rowSpan, rowsLeft) > 1 ? Math.min(cell.rowSpan, rowsLeft) : undefined} colSpan={cell.colSpan > 1 ? cell.colSpan : undefined}>
          {cell.text}
        </td>
      ))}
    </tr>
  );
}

function Spacer({ height, columns }: { height: number; columns: number }) {
  return (
    <tr aria-hidden="true">
      <td colSpan={columns} style={{ height, padding: 0, border: 0, background: "transparent" }} />
    </tr>
  );
}

function WindowedRows({ rows, table, scroller }: { rows: PlacedCell[][]; table: SheetTable; scroller: HTMLElement | null }) {
  const columns = table.widths.length;
  const widest = useMemo(() => widestTexts(rows, columns), [rows, columns]);
  // The virtualiser hands back fresh functions on every draw, which the compiler cannot memoise.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({ count: rows.length, getScrollElement: () => scroller, estimateSize: () => ROW_HEIGHT, overscan: OVERSCAN });
  const items = virtualizer.getVirtualItems();
  const shown = items[0]?.index ?? 0;
  const first = windowStart(table.merges, shown);
  const end = (items.at(-1)?.index ?? -1) + 1;
  const before = virtualizer.measurementsCache[first]?.start ?? 0;
  const after = virtualizer.getTotalSize() - (items.at(-1)?.end ?? 0);
  return (
    <tbody>
      {before > 0 && <Spacer height={before} columns={columns} />}
      {Array.from({ length: Math.max(0, end - first) }, (_, i) => first + i).map((r) => (
        <SheetRow key={r} index={r} cells={rows[r]!} rowsLeft={end - r} measure={virtualizer.measureElement} />
      ))}
      {after > 0 && <Spacer height={after} columns={columns} />}
      <tr aria-hidden="true">
        {widest.map((text, c) => (
          <td key={c} style={SIZER}>
            {text}
          </td>
        ))}
      </tr>
    </tbody>
  );
}
