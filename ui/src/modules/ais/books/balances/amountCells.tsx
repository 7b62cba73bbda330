// The four amount cells of a balance row: movements, then balances coloured by side.
import type { CSSProperties } from "react";
import { fmt } from "../../../../kit/money";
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

const cell: CSSProperties = { textAlign: "end", fontFamily: UI_MONO, whiteSpace: "nowrap", paddingInlineEnd: 10 };

export function AmountCells({ sums, boldBalances = false, totals = false }: { sums: Sums; boldBalances?: boolean; totals?: boolean }) {
  const balance = (cents: number, color: string) => ({
    ...cell,
    color: totals || cents !== 0 ? color : COLOURS.grey300,
    fontWeight: boldBalances && cents !== 0 ? 600 : undefined,
  });
  return (
    <>
      <td style={cell}>{fmt(sums.debit / 100)}</td>
      <td style={cell}>{fmt(sums.credit / 100)}</td>
      <td style={balance(sums.soldeDebit, COLOURS.success)}>{fmt(sums.soldeDebit / 100)}</td>
      <td style={balance(sums.soldeCredit, COLOURS.danger)}>{fmt(sums.soldeCredit / 100)}</td>
    </>
  );
}
