// Pieces both views of the list draw: a line's account and names, its amounts, an entry's
// reference chip and its document chips.
import { Paperclip } from "lucide-react";
import { useNavigate } from "react-router-dom";
import { fmt } from "../../../../kit/money";
import { getTypeInfo } from "../../shared/aisData";
import type { DmsRef, Entry, EntryLine } from "../types";
import { COLOURS } from "../../../../kit/tokens";
import { CutName, Named } from "../../../../kit/Isolate";

export const amountText = (value: number | undefined) => (value ? fmt(value) : "—");
const sideColor = (line: EntryLine) => (line.debit ? COLOURS.success : COLOURS.orange600);

export function LineAccount({ line, tiny }: { line: EntryLine; tiny: boolean }) {
  return (
    <span className="ais-line-account">
      <span className="ais-acc-chip" style={{ color: sideColor(line), background: `${sideColor(line)}14` }}>
        {line.account_num || "—"}
      </span>
      {!tiny && (
        // Cut at the account name's own end: its start stays in view in a right-to-left page.
        <CutName className="ais-line-names" text={line.account_name || ""}>
          {line.tier_name && (
            <>
              {" : "}
              <b className="ais-tier-name-list">
                <Named text={line.tier_name} />
              </b>
            </>
          )}
          {line.label && (
            <span className="ais-line-label">
              {" · "}
              <Named text={line.label} />
            </span>
          )}
        </CutName>
      )}
    </span>
  );
}

export function LineAmounts({ line, narrow }: { line: EntryLine; narrow: boolean }) {
  if (narrow) {
    return (
      <td className="ais-num" style={{ color: sideColor(line) }}>
        {amountText(line.debit || line.credit)}
      </td>
    );
  }
  return (
    <>
      <td className="ais-num ais-debit">{amountText(line.debit)}</td>
      <td className="ais-num ais-credit">{amountText(line.credit)}</td>
    </>
  );
}

export function RefChip({ entry }: { entry: Entry }) {
  if (!entry.ref_code) return null;
  return (
    <span className="ais-ref-chip" style={{ color: getTypeInfo(entry.entry_type).color }}>
      {entry.ref_code}
    </span>
  );
}

export function DocChips({ refs }: { refs: readonly DmsRef[] }) {
  const navigate = useNavigate();
  return refs.map((ref) => (
    <button
      key={ref.id}
      type="button"
      className="ais-list-doc"
      onClick={(event) => {
        event.stopPropagation();
        navigate(`/dms/main/view/${encodeURIComponent(ref.id)}`);
      }}
    >
      <Paperclip size={10} /> <Named text={ref.text || ref.id} />
    </button>
  ));
}

/** The figure columns' headings: one amount column when narrow, else debit and credit. */
export function FigureHeads({ narrow, width, texts }: { narrow: boolean; width: number; texts: { amount: string; debit: string; credit: string } }) {
  if (narrow) {
    return (
      <th className="ais-num" style={{ width }}>
        {texts.amount}
      </th>
    );
  }
  return (
    <>
      <th className="ais-num" style={{ width }}>
        {texts.debit}
      </th>
      <th className="ais-num" style={{ width }}>
        {texts.credit}
      </th>
    </>
  );
}
