// One third party: identity, balance curve, accounts touched, ledger by month, guarded deletion.
import { ArrowLeft, ChevronDown, ChevronRight } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { formatDateHeading, formatDayMonth } from "../../../../kit/dates";
import { fmt } from "../../../../kit/money";
import { UI_MONO } from "../../shared/constants";
import type { Tier, TierType } from "../../stores";
import { loadTierLedgerAtom, tierLedgerLoadingAtom, tierLedgersAtom } from "../state";
import { BalanceSparkline } from "../components/BalanceSparkline";
import { BalanceTag } from "../components/BalanceTag";
import { CodeBadge } from "../components/TypePicker";
import { SIDE_COLOR, sideOf, toCents } from "../rules/money";
import { deriveTierLedger } from "../rules/tierLedgerRules";
import { COLOURS } from "../../../../kit/tokens";
import { CutName, Named } from "../../../../kit/Isolate";
import "../../../../kit/motion.css";
import "../components/books.css";
import { toggled } from "../../../../kit/sets";

interface Props {
  tier: Tier;
  tierType: TierType;
  companyId: string;
  onBack: () => void;
  onDeleted: () => Promise<void>;
}

export function TierDetail({ tier, tierType, companyId, onBack, onDeleted }: Props) {
  const ledgers = useAtomValue(tierLedgersAtom);
  const loadingAny = useAtomValue(tierLedgerLoadingAtom);
  const load = useSetAtom(loadTierLedgerAtom);
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(new Set());
  const [confirming, setConfirming] = useState(false);

  useEffect(() => {
    void load({ companyId, tierId: tier.id });
  }, [companyId, tier.id, load]);

  const held = ledgers[tier.id];
  const waiting = loadingAny && held === undefined;
  const view = useMemo(() => deriveTierLedger(held ?? []), [held]);
  const color = tierType.color || COLOURS.faint;
  const count = view.movements.length;

  const facts = (
    [
      ["NIF", tier.nif],
      ["RC", tier.rc],
      ["TEL", tier.phone],
      ["EMAIL", tier.email],
      ["WILAYA", tier.wilaya],
    ] as const
  ).filter(([, v]) => v);

  const money = (cents: number, c: string) => (cents !== 0 ? <span style={{ color: c }}>{fmt(cents / 100)}</span> : <span style={{ color: COLOURS.grey300 }}>—</span>);

  return (
    <div style={{ display: "flex", flexDirection: "column", minHeight: "100%" }}>
      <div style={{ position: "sticky", top: 0, zIndex: 5, background: COLOURS.surface, borderBottom: `1px solid ${COLOURS.border}`, padding: "10px 16px" }}>
        <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
          <button type="button" aria-label="back" onClick={onBack} style={{ border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, borderRadius: 6, padding: 4 }}>
            <ArrowLeft size={14} />
          </button>
          <CodeBadge code={tierType.code} color={color} />
          <CodeBadge code={tier.ref_code} color={COLOURS.slate600} />
          <strong style={{ fontSize: 15 }}>
            <Named text={tier.name} />
          </strong>
          {tier.account_num && <span style={{ fontFamily: UI_MONO, fontSize: 11, color: COLOURS.faint }}>{tier.account_num}</span>}
          <div style={{ flex: 1 }} />
          {waiting ? (
            <div className="books-pulse" style={{ width: 140, height: 25, background: COLOURS.grey100, borderRadius: 4 }} />
          ) : (
            count >= 2 && <BalanceSparkline values={view.movements.map((m) => m.balance)} color={SIDE_COLOR[sideOf(view.balance)]} w={140} h={25} />
          )}
          <button type="button" onClick={() => setConfirming(true)} style={{ background: COLOURS.danger, color: COLOURS.surface, border: "none", borderRadius: 6, padding: "6px 12px", fontWeight: 700 }}>
            SUPPRIMER
          </button>
        </div>
        {facts.length > 0 && (
          <div style={{ display: "flex", gap: 14, marginTop: 6, fontSize: 11, color: COLOURS.muted }}>
            {facts.map(([k, v]) => (
              <span key={k}>
                <span style={{ fontFamily: UI_MONO, fontSize: 9 }}>{k}</span> <Named text={v} />
              </span>
            ))}
          </div>
        )}
      </div>
      {(waiting || count > 0) && (
        <section style={{ padding: "12px 16px" }}>
          {waiting ? (
            <div style={{ display: "flex", gap: 8 }}>
              {[0, 1, 2].map((i) => (
                <div key={i} className="books-pulse" style={{ width: 180, height: 64, background: COLOURS.grey100, borderRadius: 8 }} />
              ))}
            </div>
          ) : (
            <>
              <div style={{ fontSize: 11, color: COLOURS.muted, marginBottom: 6 }}>Comptes touchés · {view.accountCount}</div>
              <div style={{ display: "flex", gap: 8, flexWrap: "wrap" }}>
                {view.cards.map((card) => (
                  <div key={card.num} data-testid="account-card" style={{ border: `1px solid ${COLOURS.border}`, borderRadius: 8, padding: 8, minWidth: 170 }}>
                    <div style={{ display: "flex", justifyContent: "space-between" }}>
                      <CodeBadge code={card.num} color={COLOURS.slate600} />
                      <span style={{ fontSize: 10, color: COLOURS.faint }}>{card.count} mvt</span>
                    </div>
                    <div style={{ fontSize: 11, margin: "4px 0" }}>
                      <Named text={card.name} />
                    </div>
                    <BalanceTag cents={card.debit - card.credit} />
                  </div>
                ))}
              </div>
            </>
          )}
        </section>
      )}
      <table style={{ width: "100%", borderCollapse: "collapse", tableLayout: "fixed", fontSize: 12 }}>
        <colgroup>
          <col style={{ width: 80 }} />
          <col style={{ width: 120 }} />
          <col />
          <col style={{ width: 130 }} />
          <col style={{ width: 130 }} />
          <col style={{ width: 120 }} />
        </colgroup>
        <thead>
          <tr style={{ fontFamily: UI_MONO, fontSize: 10, color: COLOURS.muted, background: COLOURS.subtle }}>
            {["Date", "Réf.", "Libellé", "Débit", "Crédit", "Solde"].map((h, i) => (
              <th key={h} style={{ textAlign: i >= 3 ? "end" : "start", padding: "6px 10px" }}>
                {h}
              </th>
            ))}
          </tr>
        </thead>
        <tbody style={{ fontFamily: UI_MONO }}>
          {waiting &&
            Array.from({ length: 8 }, (_, i) => (
              <tr key={i}>
                <td colSpan={6} style={{ padding: "8px 10px" }}>
                  <div className="books-shimmer" />
                </td>
              </tr>
            ))}
          {!waiting && count === 0 && (
            <tr>
              <td colSpan={6} style={{ padding: 32, textAlign: "center", color: COLOURS.faint }}>
                Aucun mouvement pour ce tiers
              </td>
            </tr>
          )}
          {!waiting &&
            view.months.map((month) => {
              const open = !collapsed.has(month.key);
              return [
                <tr
                  key={month.key}
                  data-month={month.key}
                  onClick={() =>
                    setCollapsed((s) => toggled(s, month.key))
                  }
                  style={{ cursor: "pointer", background: `${color}0d`, fontWeight: 600 }}
                >
                  <td style={{ padding: "6px 10px", color }}>
                    {open ? <ChevronDown size={12} /> : <ChevronRight size={12} />} {month.key.slice(5)}
                  </td>
                  <td colSpan={2}>
                    {formatDateHeading(month.key, "fr", "month")} <span style={{ color: COLOURS.faint }}>· {month.movements.length}</span>
                  </td>
                  <td style={{ textAlign: "end" }}>{fmt(month.debit / 100)}</td>
                  <td style={{ textAlign: "end" }}>{fmt(month.credit / 100)}</td>
                  <td style={{ textAlign: "end", paddingInlineEnd: 10 }}>
                    <BalanceTag cents={month.debit - month.credit} zero="" zeroColor={COLOURS.grey300} />
                  </td>
                </tr>,
                ...(open
                  ? month.movements.map((m, i) => (
                      <tr key={`${month.key}-${i}`} className="books-row" style={{ borderBottom: `1px solid ${COLOURS.grey100}` }}>
                        <td style={{ padding: "5px 10px" }}>{formatDayMonth(m.date)}</td>
                        <td>
                          <CodeBadge code={m.ref} color={COLOURS.slate600} />
                        </td>
                        <td style={{ fontFamily: "inherit" }}>
                          <CutName text={m.label}>
                            {m.detail && (
                              <span style={{ color: COLOURS.faint }}>
                                {" · "}
                                <Named text={m.detail} />
                              </span>
                            )}
                          </CutName>
                        </td>
                        <td style={{ textAlign: "end" }}>{money(toCents(m.debit), COLOURS.success)}</td>
                        <td style={{ textAlign: "end" }}>{money(toCents(m.credit), COLOURS.danger)}</td>
                        <td style={{ textAlign: "end", paddingInlineEnd: 10 }}>
                          <BalanceTag cents={m.balance} zero="" />
                        </td>
                      </tr>
                    ))
                  : []),
              ];
            })}
        </tbody>
      </table>
      {!waiting && count > 0 && (
        <div style={{ position: "sticky", bottom: 0, marginTop: "auto", background: COLOURS.subtle, borderTop: `1px solid ${COLOURS.border}`, fontFamily: UI_MONO, fontSize: 12 }}>
          <div data-testid="totals" style={{ display: "grid", gridTemplateColumns: "80px 120px 1fr 130px 130px 120px", padding: "6px 0", fontWeight: 700 }}>
            <span />
            <span />
            <span>TOTAUX</span>
            <span style={{ textAlign: "end" }}>{fmt(view.debit / 100)}</span>
            <span style={{ textAlign: "end" }}>{fmt(view.credit / 100)}</span>
            <span style={{ textAlign: "end", paddingInlineEnd: 10 }}>
              <BalanceTag cents={view.balance} zero="=" />
            </span>
          </div>
          <div style={{ display: "flex", justifyContent: "space-between", padding: "4px 10px", fontSize: 11, color: COLOURS.muted }}>
            <span>
              {count} mouvements · {view.months.length} mois
            </span>
            <span>
              {tierType.code} {tier.ref_code} · <Named text={tier.name} />
            </span>
          </div>
        </div>
      )}
      {confirming && (
        <div onMouseDown={() => setConfirming(false)} style={{ position: "fixed", inset: 0, background: "rgba(15,23,42,.35)", display: "grid", placeItems: "center", zIndex: 70 }}>
          <div role="dialog" onMouseDown={(e) => e.stopPropagation()} style={{ background: COLOURS.surface, padding: 20, borderRadius: 10, minWidth: 320 }}>
            <div style={{ fontWeight: 700 }}>Supprimer ce tiers ?</div>
            <div style={{ color: COLOURS.muted, margin: "6px 0" }}>
              {tier.ref_code} · <Named text={tier.name} />
            </div>
            {count > 0 && (
              <div role="alert" style={{ color: COLOURS.danger, fontSize: 12, margin: "6px 0" }}>
                ⚠ Ce tiers a {count} mouvements — la suppression est impossible.
              </div>
            )}
            <div style={{ display: "flex", gap: 8, justifyContent: "flex-end", marginTop: 10 }}>
              <button type="button" onClick={() => setConfirming(false)}>
                ANNULER
              </button>
              <button
                type="button"
                disabled={count > 0}
                style={{ color: COLOURS.surface, background: COLOURS.danger, border: "none", borderRadius: 6, padding: "6px 12px", opacity: count > 0 ? 0.4 : 1 }}
                onClick={() => {
                  setConfirming(false);
                  void onDeleted();
                }}
              >
                SUPPRIMER
              </button>
            </div>
          </div>
        </div>
      )}
    </div>
  );
}
