// The ledger's table: month headers that open and close, and the movements of open months. Only the
// rows in view are drawn; spacers of the same height stand for the others, so it scrolls as one page.
import { ChevronDown, ChevronRight } from "lucide-react";
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { accountClassColor, MONO_STACK, SANS_STACK } from "../../shared/aisData";
import { formatDateHeading, formatDayMonth } from "../../../../kit/dates";
import { fmt } from "../../../../kit/money";
import { CutName } from "../../../../kit/Isolate";
import type { LedgerMovement } from "../../stores";
import { TABLE_HEAD } from "../balances/amountCells";
import { BalanceTag } from "../components/BalanceTag";
import { useRowWindow } from "../components/useRowWindow";
import { ledgerLines, type LedgerMonth } from "../rules/ledgerRules";
import { toCents } from "../rules/money";
import { COLOURS } from "../../../../kit/tokens";
import "../../../../kit/motion.css";
import "../components/books.css";

// Every row is one line of text, cut with an ellipsis, so all rows share one height.
const ROW_HEIGHT = 28;

interface Props {
  months: readonly LedgerMonth[];
  widths: { amount: number; balance: number };
  closed: ReadonlySet<string>;
  color: string;
  onToggle: (month: string) => void;
}

export function LedgerTable({ months, widths, closed, color, onToggle }: Props) {
  const { t, i18n } = useTranslation("ais");
  const lines = useMemo(() => ledgerLines(months, closed), [months, closed]);
  const { boxRef, listRef, first, last } = useRowWindow(lines.length, ROW_HEIGHT);

  return (
    <div ref={boxRef} style={{ flex: 1, overflowY: "auto" }}>
      <table style={{ width: "100%", borderCollapse: "collapse", tableLayout: "fixed" }}>
        <colgroup>
          <col style={{ width: 72 }} />
          <col />
          <col style={{ width: widths.amount }} />
          <col style={{ width: widths.amount }} />
          <col style={{ width: widths.balance }} />
        </colgroup>
        <thead>
          <tr style={{ ...TABLE_HEAD, fontFamily: MONO_STACK }}>
            <th style={{ textAlign: "start", padding: "6px 10px" }}>{t("ledger.columns.date")}</th>
            <th style={{ textAlign: "start" }}>{t("ledger.columns.labelTier")}</th>
            <th style={{ textAlign: "end" }}>{t("ledger.columns.debit")}</th>
            <th style={{ textAlign: "end" }}>{t("ledger.columns.credit")}</th>
            <th style={{ textAlign: "end", paddingInlineEnd: 10 }}>{t("ledger.columns.balance")}</th>
          </tr>
        </thead>
        <tbody ref={listRef} style={{ fontFamily: MONO_STACK }}>
          {lines.length === 0 && (
            <tr>
              <td colSpan={5} style={{ padding: 40, textAlign: "center", color: COLOURS.faint, fontFamily: SANS_STACK }}>
                {t("ledger.noMovements")}
              </td>
            </tr>
          )}
          <Spacer rows={first} />
          {lines.slice(first, last).map((line) =>
            line.kind === "month" ? (
              <MonthRow key={line.month.key} month={line.month} open={!closed.has(line.month.key)} color={color} language={i18n.language} onToggle={onToggle} />
            ) : (
              <MovementRow key={line.key} movement={line.movement} />
            ),
          )}
          <Spacer rows={lines.length - last} />
        </tbody>
      </table>
    </div>
  );
}

function Spacer({ rows }: { rows: number }) {
  if (rows <= 0) return null;
  return (
    <tr aria-hidden="true">
      <td colSpan={5} style={{ height: rows * ROW_HEIGHT, padding: 0, border: 0 }} />
    </tr>
  );
}

interface MonthProps {
  month: LedgerMonth;
  open: boolean;
  color: string;
  language: string;
  onToggle: (month: string) => void;
}

function MonthRow({ month, open, color, language, onToggle }: MonthProps) {
  return (
    <tr data-month={month.key} onClick={() => onToggle(month.key)} style={{ height: ROW_HEIGHT, cursor: "pointer", background: `${color}0d`, fontWeight: 600 }}>
      <td style={{ padding: "0 10px", color, whiteSpace: "nowrap" }}>
        {open ? <ChevronDown size={12} /> : <ChevronRight size={12} />} {month.key.slice(5)}
      </td>
      <td style={{ fontFamily: SANS_STACK, whiteSpace: "nowrap", overflow: "hidden", textOverflow: "ellipsis" }}>
        {formatDateHeading(month.key, language, "month") || month.key} <span style={{ color: COLOURS.faint, fontSize: 11 }}>· {month.movements.length}</span>
      </td>
      <td style={{ textAlign: "end" }}>{fmt(month.debit / 100)}</td>
      <td style={{ textAlign: "end" }}>{fmt(month.credit / 100)}</td>
      <td style={{ textAlign: "end", paddingInlineEnd: 10 }}>
        <BalanceTag cents={month.balance} zero="" />
      </td>
    </tr>
  );
}

const amount = (cents: number, c: string) =>
  cents !== 0 ? <span style={{ color: c, fontWeight: 600 }}>{fmt(cents / 100)}</span> : <span style={{ color: COLOURS.grey300 }}>—</span>;

function MovementRow({ movement: m }: { movement: LedgerMovement }) {
  const chip = m.tier_id ? accountClassColor(m.tier_id.charAt(0)) : COLOURS.muted;
  const label = m.entry_label || m.line_label;
  return (
    <tr className="books-row" style={{ height: ROW_HEIGHT, borderBottom: `1px solid ${COLOURS.grey100}` }}>
      <td style={{ padding: "0 10px" }}>{formatDayMonth(m.date)}</td>
      <td style={{ fontFamily: SANS_STACK }}>
        <CutName text={label ?? ""}>
          {!label && <span style={{ color: COLOURS.faint }}>—</span>}
          {m.tier_name && (
            <span
              title={m.tier_ref_code ? `${m.tier_name} · ${m.tier_ref_code}` : m.tier_name}
              style={{ marginInlineStart: 8, display: "inline-flex", alignItems: "center", gap: 4, fontSize: 10, padding: "1px 6px", borderRadius: 999, color: chip, background: `${chip}14` }}
            >
              <span style={{ width: 5, height: 5, borderRadius: 3, background: chip }} />
              <CutName inline text={m.tier_name} maxWidth={120} />
              {m.tier_ref_code && <span>{m.tier_ref_code}</span>}
            </span>
          )}
        </CutName>
      </td>
      <td style={{ textAlign: "end" }}>{amount(toCents(m.debit), COLOURS.success)}</td>
      <td style={{ textAlign: "end" }}>{amount(toCents(m.credit), COLOURS.danger)}</td>
      <td style={{ textAlign: "end", paddingInlineEnd: 10 }}>
        <BalanceTag cents={toCents(m.running_balance)} zero="0" />
      </td>
    </tr>
  );
}
