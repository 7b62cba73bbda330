// The four amount cells of a balance row: movements, then balances coloured by side; and the
// columns of a balance table, sized so that its widest figure is drawn whole.
import type { CSSProperties } from "react";
import { Ltr } from "../../../../kit/Isolate";
import { fmt } from "../../../../kit/money";
import { figureColumnWidth } from "../../shared/figureWidth";
import { UI_MONO } from "../../shared/constants";
import type { Sums } from "../rules/balanceRules";
import { COLOURS } from "../../../../kit/tokens";

export const TABLE_HEAD: CSSProperties = {
  position: "sticky",
  top: 0,
  background: COLOURS.subtle,
  fontSize: 10,
  textTransform: "uppercase",
  letterSpacing: ".05em",
  color: COLOURS.muted,
  fontFamily: UI_MONO,
  zIndex: 2,
};

/** The totals row of a balance table, kept in view at the foot of the table's scrolling box. */
export const TABLE_FOOT: CSSProperties = { position: "sticky", bottom: 0, background: COLOURS.subtle, fontWeight: 700, zIndex: 2 };

const cell: CSSProperties = { textAlign: "end", fontFamily: UI_MONO, whiteSpace: "nowrap", paddingInlineEnd: 10 };

const MIN_AMOUNT_PX = 120;
// The name column gives way to the figures down to this width; below it the table scrolls sideways.
const MIN_NAME_PX = 96;

const figuresOf = (sums: Sums) => [sums.debit, sums.credit, sums.soldeDebit, sums.soldeCredit].map((cents) => fmt(cents / 100));

/** One width for the four amount columns: the widest figure among the rows and the totals, whole. */
export function amountColumnWidth(rows: readonly Sums[]): number {
  return figureColumnWidth(rows.flatMap(figuresOf), MIN_AMOUNT_PX);
}

/**
 * The columns of a balance table: the leading columns at their widths, the name taking what is
 * left, then the four amount columns. The table never gets narrower than `tableMinWidth`.
 */
export function BalanceColumns({ lead, amount }: { lead: readonly number[]; amount: number }) {
  return (
    <colgroup>
      {lead.map((width, i) => (
        <col key={i} style={{ width }} />
      ))}
      <col />
      {[0, 1, 2, 3].map((i) => (
        <col key={`a${i}`} style={{ width: amount }} />
      ))}
    </colgroup>
  );
}

export const tableMinWidth = (lead: readonly number[], amount: number) => lead.reduce((sum, width) => sum + width, 0) + MIN_NAME_PX + 4 * amount;

export function AmountCells({ sums, boldBalances = false, totals = false }: { sums: Sums; boldBalances?: boolean; totals?: boolean }) {
  const balance = (cents: number, color: string) => ({
    ...cell,
    color: totals || cents !== 0 ? color : COLOURS.grey300,
    fontWeight: boldBalances && cents !== 0 ? 600 : undefined,
  });
  const [debit, credit, soldeDebit, soldeCredit] = figuresOf(sums);
  return (
    <>
      <td style={cell}>
        <Ltr>{debit}</Ltr>
      </td>
      <td style={cell}>
        <Ltr>{credit}</Ltr>
      </td>
      <td style={balance(sums.soldeDebit, COLOURS.success)}>
        <Ltr>{soldeDebit}</Ltr>
      </td>
      <td style={balance(sums.soldeCredit, COLOURS.danger)}>
        <Ltr>{soldeCredit}</Ltr>
      </td>
    </>
  );
}
