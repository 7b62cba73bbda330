// One account: its names in three languages and the tier types it carries.
import { ArrowLeft, X } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../../kit/Button";
import { ACCOUNT_CLASSES, UI_MONO } from "../../shared/constants";
import type { Account, AccountUpdateBody } from "../../stores";
import { accountDiffers, accountUpdateBody, classOf, toggleId, type OfferedTierType } from "../rules/accountRules";
import { TierToggles } from "./TierToggles";
import { COLOURS, FONTS } from "../../../../kit/tokens";

interface Props {
  acc: Account;
  offered: readonly OfferedTierType[];
  onUpdate: (num: string, body: AccountUpdateBody) => Promise<void>;
  onDelete: (num: string) => Promise<void>;
  back: () => void;
}

export function AccountDetail({ acc, offered, onUpdate, onDelete, back }: Props) {
  const { t } = useTranslation("ais");
  const [copy, setCopy] = useState<Account>(acc);
  const [source, setSource] = useState<Account>(acc);
  const [saving, setSaving] = useState(false);
  const [tab, setTab] = useState<"identity" | "tiers">("identity");
  const [confirming, setConfirming] = useState(false);
  // A new account object (after a save) resets the working copy.
  if (source !== acc) {
    setSource(acc);
    setCopy(acc);
  }
  const cls = classOf(acc.num);
  const look = ACCOUNT_CLASSES[String(cls)] ?? ACCOUNT_CLASSES["1"]!;
  const linked = copy.tier_types ?? [];
  const changed = accountDiffers(copy, acc);

  const save = async () => {
    setSaving(true);
    try {
      await onUpdate(acc.num, accountUpdateBody(copy));
    } finally {
      setSaving(false);
    }
  };

  const field = (label: string, key: "name" | "name_en" | "name_ar", extra: { placeholder?: string; rtl?: boolean } = {}) => (
    <label style={{ display: "grid", gridTemplateColumns: "40px 1fr", alignItems: "center", gap: 8 }}>
      <span style={{ fontFamily: UI_MONO, fontSize: 10, color: COLOURS.muted }}>{label}</span>
      <input
        aria-label={label}
        dir={extra.rtl ? "rtl" : undefined}
        placeholder={extra.placeholder}
        value={copy[key] ?? ""}
        onChange={(e) => setCopy({ ...copy, [key]: e.target.value })}
        style={{ border: `1px solid ${COLOURS.border}`, borderRadius: 6, padding: "6px 8px", fontFamily: extra.rtl ? FONTS.arabicField : undefined }}
      />
    </label>
  );

  return (
    <div style={{ padding: 20, maxWidth: 720 }}>
      <div style={{ display: "flex", alignItems: "center", gap: 8, marginBottom: 16 }}>
        <Button variant="secondary" onClick={back}>
          <ArrowLeft size={13} aria-hidden /> {t("accounts.detail.back")}
        </Button>
        <div style={{ flex: 1 }} />
        {confirming ? (
          <>
            <Button variant="secondary" aria-label="cancel" onClick={() => setConfirming(false)}>
              <X size={13} />
            </Button>
            <Button variant="danger" onClick={() => void onDelete(acc.num)}>
              {t("accounts.detail.confirm")}
            </Button>
          </>
        ) : (
          <Button variant="secondary" onClick={() => setConfirming(true)}>
            {t("accounts.detail.delete")}
          </Button>
        )}
        <Button disabled={!changed || saving} onClick={() => void save()}>
          {saving ? t("accounts.detail.saving") : t("accounts.detail.save")}
        </Button>
      </div>
      <div style={{ padding: 16, border: `1px solid ${COLOURS.border}`, borderRadius: 10, marginBottom: 12 }}>
        <div style={{ fontFamily: UI_MONO, fontSize: 28, fontWeight: 700, color: look.c }}>{acc.num}</div>
        <span style={{ fontFamily: UI_MONO, fontSize: 10, padding: "2px 6px", borderRadius: 4, background: `${look.c}14`, color: look.c }}>
          {cls} · {look.l}
        </span>
        <div style={{ marginTop: 6, fontWeight: 600 }}>{copy.name || t("accounts.detail.unnamed")}</div>
      </div>
      <div role="tablist" style={{ display: "flex", gap: 4, marginBottom: 10 }}>
        <button type="button" role="tab" aria-selected={tab === "identity"} onClick={() => setTab("identity")}>
          {t("accounts.detail.tabs.identity")}
        </button>
        <button type="button" role="tab" aria-selected={tab === "tiers"} onClick={() => setTab("tiers")}>
          {t("accounts.detail.tabs.tiers")}
          {linked.length > 0 ? ` ${linked.length}` : ""}
        </button>
      </div>
      {tab === "identity" ? (
        <div style={{ display: "grid", gap: 8 }}>
          <div style={{ display: "grid", gridTemplateColumns: "40px 1fr", gap: 8 }}>
            <span style={{ fontFamily: UI_MONO, fontSize: 10, color: COLOURS.muted }}>N°</span>
            <span style={{ fontFamily: UI_MONO }}>{acc.num}</span>
          </div>
          {field("FR", "name")}
          {field("EN", "name_en", { placeholder: t("accounts.detail.optional") })}
          {field("AR", "name_ar", { placeholder: "اختياري", rtl: true })}
        </div>
      ) : (
        <TierToggles offered={offered} chosen={linked} onToggle={(id) => setCopy({ ...copy, tier_types: toggleId(copy.tier_types, id) })} />
      )}
    </div>
  );
}
