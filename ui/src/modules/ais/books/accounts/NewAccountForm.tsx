// A new account: number, names, tier types; the client checks number and name first.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../../kit/Button";
import { ACCOUNT_CLASSES, UI_MONO } from "../../shared/constants";
import type { Account, AccountCreateBody } from "../../stores";
import { accountCreateBody, checkNewAccount, toggleId, type OfferedTierType } from "../rules/accountRules";
import { TierToggles } from "./TierToggles";
import { COLOURS, FONTS } from "../../../../kit/tokens";

interface Props {
  accounts: readonly Account[];
  /** A create may have been stored: the server's look-up, not the list, says whether the number is taken. */
  unsure: boolean;
  offered: readonly OfferedTierType[];
  onSave: (body: AccountCreateBody) => Promise<void>;
  onCancel: () => void;
}

export function NewAccountForm({ accounts, unsure, offered, onSave, onCancel }: Props) {
  const { t } = useTranslation("ais");
  const [form, setForm] = useState({ num: "", name: "", name_en: "", name_ar: "" });
  const [tierTypes, setTierTypes] = useState<string[]>([]);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const color = ACCOUNT_CLASSES[form.num.charAt(0)]?.c ?? COLOURS.faint;

  const set = (key: keyof typeof form) => (e: React.ChangeEvent<HTMLInputElement>) => {
    setForm({ ...form, [key]: e.target.value });
    setError(null);
  };

  const create = async () => {
    const problem = checkNewAccount(form.num, form.name, unsure ? [] : accounts);
    if (problem) {
      setError(t(`accounts.form.errors.${problem.key}`, problem.key === "exists" ? { num: problem.num } : {}));
      return;
    }
    setSaving(true);
    try {
      await onSave(accountCreateBody({ ...form, tier_types: tierTypes }));
    } finally {
      setSaving(false);
    }
  };

  const input = { border: `1px solid ${COLOURS.border}`, borderRadius: 6, padding: "6px 8px", width: "100%", boxSizing: "border-box" as const };
  const label = { display: "grid", gap: 4, fontSize: 11, color: COLOURS.muted };
  return (
    <div style={{ padding: 20, maxWidth: 760 }}>
      <div style={{ display: "flex", alignItems: "baseline", gap: 10, marginBottom: 16 }}>
        <span style={{ fontFamily: UI_MONO, fontSize: 24, fontWeight: 700, color }}>{form.num || "?"}</span>
        <h2 style={{ margin: 0, fontSize: 16 }}>{t("accounts.form.title")}</h2>
      </div>
      <div style={{ display: "grid", gap: 12 }}>
        <label style={label}>
          {t("accounts.form.num")}
          <input style={{ ...input, fontFamily: UI_MONO, maxWidth: 200 }} placeholder="101, 4457, 512…" value={form.num} onChange={set("num")} />
        </label>
        <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr 1fr", gap: 10 }}>
          <label style={label}>
            {t("accounts.form.nameFr")}
            <input style={input} placeholder={t("accounts.form.nameFrPlaceholder")} value={form.name} onChange={set("name")} />
          </label>
          <label style={label}>
            {t("accounts.form.nameEn")}
            <input style={input} placeholder={t("accounts.form.nameEnPlaceholder")} value={form.name_en} onChange={set("name_en")} />
          </label>
          <label style={{ ...label, textAlign: "right" }}>
            {t("accounts.form.nameAr")}
            <input dir="rtl" style={{ ...input, fontFamily: FONTS.arabicField }} placeholder="رأس المال" value={form.name_ar} onChange={set("name_ar")} />
          </label>
        </div>
        <fieldset style={{ border: `1px solid ${COLOURS.border}`, borderRadius: 8, padding: 10 }}>
          <legend style={{ fontSize: 11, color: COLOURS.muted }}>{t("accounts.form.tierTypes")}</legend>
          <TierToggles offered={offered} chosen={tierTypes} onToggle={(id) => setTierTypes(toggleId(tierTypes, id))} />
        </fieldset>
        {error && (
          <div role="alert" style={{ color: COLOURS.danger, fontSize: 12 }}>
            {error}
          </div>
        )}
        <div style={{ display: "flex", gap: 8 }}>
          <Button variant="secondary" onClick={onCancel}>
            {t("accounts.form.cancel")}
          </Button>
          <Button disabled={saving} onClick={() => void create()}>
            {t("accounts.form.create")}
          </Button>
        </div>
      </div>
    </div>
  );
}
