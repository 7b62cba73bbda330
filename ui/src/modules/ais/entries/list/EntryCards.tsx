// The card view: one row per entry with its totals, opened on its lines and documents.
import { ChevronDown, User } from "lucide-react";
import { useTranslation } from "react-i18next";
import { formatDate } from "../../../../kit/dates";
import { fmt } from "../../../../kit/money";
import { getTypeInfo } from "../../shared/aisData";
import type { Entry } from "../types";
import { DocChips, FigureHeads, LineAccount, LineAmounts, RefChip } from "./lineParts";
import { CutName } from "../../../../kit/Isolate";

export interface EntryViewProps {
  entries: readonly Entry[];
  narrow: boolean;
  tiny: boolean;
  figureWidth: number;
  badge: (entry: Entry) => React.ReactNode;
}

export function EntryCards({ entries, narrow, tiny, figureWidth, badge, openId, onToggle }: EntryViewProps & { openId: string | null; onToggle: (id: string) => void }) {
  const { t } = useTranslation("ais");
  return (
    <table className="ais-list-table">
      <thead>
        <tr>
          <th style={{ width: 108 }}>{t("common.date")}</th>
          {!narrow && <th style={{ width: 92 }}>{t("entryList.columns.type")}</th>}
          <th>{t("common.label")}</th>
          <FigureHeads narrow={narrow} width={figureWidth} texts={{ amount: t("entryList.columns.amount"), debit: t("common.debit"), credit: t("common.credit") }} />
          <th style={{ width: 36 }} />
        </tr>
      </thead>
      <tbody>
        {entries.map((entry) => {
          const id = String(entry.id);
          const open = openId === id;
          const color = getTypeInfo(entry.entry_type).color;
          const refs = entry.dms_refs ?? [];
          return [
            <tr key={id} className={open ? "ais-entry-row ais-open" : "ais-entry-row"} style={open ? { boxShadow: `inset 3px 0 0 ${color}` } : undefined} onClick={() => onToggle(id)}>
              <td className="ais-mono">
                {formatDate(entry.date)}
                <RefChip entry={entry} />
              </td>
              {!narrow && (
                <td>
                  {badge(entry)}
                  <span className="ais-entry-marks">
                    {entry.created_by && <User size={11} />}
                    {refs.length > 0 && `${refs.length} doc`}
                  </span>
                </td>
              )}
              <td>
                <CutName inline className="ais-entry-label" text={entry.label ?? ""} maxWidth={tiny ? 100 : narrow ? 150 : 250} />
              </td>
              <td className="ais-num">{fmt(entry.total_debit ?? 0)}</td>
              {!narrow && <td className="ais-num">{fmt(entry.total_credit ?? 0)}</td>}
              <td>
                <ChevronDown size={14} className={open ? "ais-chevron ais-chevron-open" : "ais-chevron"} />
              </td>
            </tr>,
            ...(open
              ? entry.lines.map((line) => (
                  <tr key={`${id}-${line.id}`} className="ais-line-row ais-open" style={{ boxShadow: `inset 3px 0 0 ${color}` }}>
                    <td colSpan={narrow ? 2 : 3}>
                      <LineAccount line={line} tiny={tiny} />
                    </td>
                    <LineAmounts line={line} narrow={narrow} />
                    <td />
                  </tr>
                ))
              : []),
            ...(open && refs.length > 0
              ? [
                  <tr key={`${id}-docs`} className="ais-docs-row">
                    <td colSpan={narrow ? 4 : 6}>
                      <span className="ais-caps">Docs</span> <DocChips refs={refs} />
                    </td>
                  </tr>,
                ]
              : []),
          ];
        })}
      </tbody>
    </table>
  );
}
