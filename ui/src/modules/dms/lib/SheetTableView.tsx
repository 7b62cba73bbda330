// One sheet drawn as a table of text: cells are values, never markup.
import { useMemo } from "react";
import { sheetLayout } from "./sheetLayout";
import type { SheetTable } from "./workbookSheets";

export function SheetTableView({ table }: { table: SheetTable }) {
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
      <tbody>
        {rows.map((row, r) => (
          <tr key={r}>
            {row.map((cell) => (
              <td key={cell.col} rowSpan={cell.rowSpan > 1 ? cell.rowSpan : undefined} colSpan={cell.colSpan > 1 ? cell.colSpan : undefined}>
                {cell.text}
              </td>
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
