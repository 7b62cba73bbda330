// The journal view: every line of every entry, the entry's date and label on its first line,
// its totals below.
import { useTranslation } from "react-i18next";
import { formatDate } from "../../../../kit/dates";
import { fmt } from "../../../../kit/money";
import { getTypeInfo } from "../../shared/aisData";
import type { EntryViewProps } from "./EntryCards";
import { DocChips, FigureHeads, LineAccount, LineAmounts, RefChip } from "./lineParts";
import { COLOURS } from "../../../../kit/tokens";
import { CutName } from "../../../../kit/Isolate";

export function EntryJournal({ entries, narrow, tiny, figureWidth, badge }: EntryViewProps) {
  const { t } = useTranslation("ais");
  return (
    <table className="ais-list-table ais-ledger">
      <thead>
        <tr>
          <th style={{ width: 112 }}>{t("common.date")}</th>
          <th>{t("entryList.columns.description")}</th>
          <th>{t("entryList.columns.accountTier")}</th>
          <FigureHeads narrow={narrow} width={figureWidth} texts={{ amount: t("entryList.columns.amount"), debit: t("common.debit"), credit: t("common.credit") }} />
        </tr>
      </thead>
      <tbody>
        {entries.map((entry, position) => {
          const id = String(entry.id);
          const color = getTypeInfo(entry.entry_type).color;
          const ground = position % 2 ? COLOURS.sand50 : undefined;
          return [
            ...entry.lines.map((line, index) => (
              <tr
                key={`${id}-${line.id}`}
                className="ais-ledger-row"
                style={{ background: ground, boxShadow: `inset 3px 0 0 ${index === 0 ? color : `${color}33`}`, animationDelay: `${(position * 3 + index) * 12}ms` }}
              >
                <td className="ais-mono">
                  {index === 0 && (
                    <>
                      {formatDate(entry.date)}
                      <RefChip entry={entry} />
                    </>
                  )}
                </td>
                <td>
                  {index === 0 && (
                    <span className="ais-ledger-desc">
                      {!tiny && badge(entry)}
                      <CutName inline className="ais-entry-label" text={entry.label ?? ""} maxWidth={tiny ? 80 : narrow ? 120 : 160} />
                      <span className="ais-ledger-docs">
                        <DocChips refs={entry.dms_refs ?? []} />
                      </span>
                    </span>
                  )}
                </td>
                <td>
                  <LineAccount line={line} tiny={tiny} />
                </td>
                <LineAmounts line={line} narrow={narrow} />
              </tr>
            )),
            <tr key={`${id}-total`} className="ais-ledger-total" style={{ background: ground }}>
              <td colSpan={3} />
              <td className="ais-num">
                <b>{fmt(entry.total_debit ?? 0)}</b>
              </td>
              {!narrow && (
                <td className="ais-num">
                  <b>{fmt(entry.total_credit ?? 0)}</b>
                </td>
              )}
            </tr>,
            <tr key={`${id}-rule`} className="ais-ledger-rule">
              <td colSpan={narrow ? 4 : 5} />
            </tr>,
          ];
        })}
      </tbody>
    </table>
  );
}
