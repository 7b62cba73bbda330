// The ledger's account drop-down: search by number as typed or by the shown name.
import { ChevronDown, X } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useLocalizedName } from "../../export";
import { accountClassColor } from "../../shared/aisData";
import { UI_MONO } from "../../shared/constants";
import type { Account } from "../../stores";
import { pickerAccounts } from "../rules/ledgerRules";
import { useOutsidePress } from "../../../../kit/useOutsidePress";
import { COLOURS } from "../../../../kit/tokens";
import { CutName, Named } from "../../../../kit/Isolate";

interface Props {
  accounts: readonly Account[];
  selected: string;
  onChange: (num: string) => void;
}

function NumBadge({ num }: { num: string }) {
  const c = accountClassColor(num);
  return <span style={{ fontFamily: UI_MONO, fontSize: 11, fontWeight: 700, padding: "1px 6px", borderRadius: 4, color: c, background: `${c}14`, minWidth: 24 }}>{num}</span>;
}

export function LedgerAccountPicker({ accounts, selected, onChange }: Props) {
  const { t } = useTranslation("ais");
  const nameOf = useLocalizedName();
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const box = useOutsidePress(open, () => setOpen(false));
  const chosen = accounts.find((a) => a.num === selected);
  const color = accountClassColor(selected);


  const shown = pickerAccounts(accounts, search, (a) => nameOf(a));
  return (
    <div ref={box} style={{ position: "relative" }}>
      <button
        type="button"
        aria-label="account"
        aria-expanded={open}
        onClick={() => {
          setSearch("");
          setOpen((v) => !v);
        }}
        style={{ display: "flex", alignItems: "center", gap: 8, padding: "5px 10px", border: `1px solid ${COLOURS.border}`, borderRadius: 6, background: COLOURS.surface, cursor: "pointer", color }}
      >
        <NumBadge num={chosen ? chosen.num : ""} />
        <span style={{ fontSize: 13, minWidth: 0 }}>
          <CutName text={chosen ? nameOf(chosen) : ""} inline maxWidth={180} />
        </span>
        <ChevronDown size={13} aria-hidden />
      </button>
      {open && (
        <div style={{ position: "absolute", top: "calc(100% + 4px)", insetInlineStart: 0, width: 280, background: COLOURS.surface, border: `1px solid ${COLOURS.border}`, borderRadius: 8, boxShadow: "0 8px 24px rgba(15,23,42,.12)", zIndex: 40 }}>
          <div style={{ display: "flex", alignItems: "center", padding: 6, borderBottom: `1px solid ${COLOURS.grey100}` }}>
            <input autoFocus value={search} onChange={(e) => setSearch(e.target.value)} placeholder={t("ledger.search")} style={{ flex: 1, border: "none", outline: "none", fontSize: 12 }} />
            {search && (
              <button type="button" aria-label="clear" onClick={() => setSearch("")} style={{ border: "none", background: "none", cursor: "pointer" }}>
                <X size={12} />
              </button>
            )}
          </div>
          <div role="listbox" style={{ maxHeight: 280, overflowY: "auto" }}>
            {shown.length === 0 && <div style={{ padding: 10, fontSize: 12, color: COLOURS.faint }}>{t("ledger.empty")}</div>}
            {shown.map((a) => (
              <div
                key={a.num}
                role="option"
                aria-selected={a.num === selected}
                onClick={() => {
                  onChange(a.num);
                  setOpen(false);
                }}
                style={{ display: "flex", alignItems: "center", gap: 8, padding: "6px 10px", cursor: "pointer", fontSize: 12, background: a.num === selected ? `${accountClassColor(a.num)}14` : undefined }}
              >
                <NumBadge num={a.num} />
                <Named text={nameOf(a)} />
              </div>
            ))}
          </div>
        </div>
      )}
    </div>
  );
}
