// A new third party of the chosen type, with the next free reference proposed.
import { useMemo, useState } from "react";
import type { Tier, TierCreateBody, TierType } from "../../stores";
import { UI_MONO } from "../../shared/constants";
import { CodeBadge } from "../components/TypePicker";
import { digitsOnly, nextRef, refTaken, tierBody, type TierForm } from "../rules/tierRules";
import { COLOURS } from "../../../../kit/tokens";

interface Props {
  tierType: TierType;
  existingTiers: readonly Tier[];
  /** A create may have been stored: the server's look-up, not the list, says whether the reference is taken. */
  unsure: boolean;
  onSave: (body: TierCreateBody) => Promise<void>;
  onCancel: () => void;
}

const EMPTY: TierForm = { name: "", name_ar: "", nif: "", nis: "", rc: "", phone: "", email: "", wilaya: "", address: "" };

export function NewTierForm({ tierType, existingTiers, unsure, onSave, onCancel }: Props) {
  const refs = useMemo(() => existingTiers.map((t) => t.ref_code), [existingTiers]);
  const [ref, setRef] = useState(() => nextRef(refs));
  const [form, setForm] = useState<TierForm>(EMPTY);
  const [saving, setSaving] = useState(false);
  const taken = !unsure && refTaken(refs, ref);
  const ready = form.name.trim().length >= 2 && ref !== "" && !taken && !saving;
  const color = tierType.color || COLOURS.faint;
  const account = `${tierType.default_account ?? ""}${ref}` || "—";

  const submit = async () => {
    setSaving(true);
    try {
      await onSave(tierBody(ref, tierType.id, form));
    } finally {
      setSaving(false);
    }
  };

  const input = { border: `1px solid ${COLOURS.border}`, borderRadius: 6, padding: "6px 8px", width: "100%", boxSizing: "border-box" as const };
  const label = { display: "grid", gap: 4, fontSize: 11, color: COLOURS.muted };
  const text = (key: keyof TierForm, caption: string, extra: { placeholder?: string; rtl?: boolean; autoFocus?: boolean } = {}) => (
    <label style={label}>
      {caption}
      <input
        style={input}
        dir={extra.rtl ? "rtl" : undefined}
        placeholder={extra.placeholder}
        autoFocus={extra.autoFocus}
        value={form[key]}
        onChange={(e) => setForm({ ...form, [key]: e.target.value })}
      />
    </label>
  );
  return (
    <div style={{ padding: 20, maxWidth: 640 }}>
      <h2 style={{ fontSize: 16, margin: "0 0 14px", display: "flex", gap: 8, alignItems: "center" }}>
        Nouveau tiers <CodeBadge code={`${tierType.code} · ${tierType.name}`} color={color} />
      </h2>
      <div style={{ display: "grid", gap: 10 }}>
        <div style={{ display: "flex", gap: 16 }}>
          <label style={label}>
            Réf. <span style={{ fontSize: 9 }}>auto</span>
            <input aria-label="Réf." style={{ ...input, width: 90, fontFamily: UI_MONO, borderColor: taken ? COLOURS.danger : COLOURS.border }} value={ref} onChange={(e) => setRef(digitsOnly(e.target.value, 4))} />
          </label>
          <div style={label}>
            Compte lié (calculé)
            <span data-testid="account-preview" style={{ fontFamily: UI_MONO, fontSize: 15, color: COLOURS.text }}>
              {account}
            </span>
            <span style={{ fontSize: 10 }}>
              {tierType.default_account} + {ref || "xxx"}
            </span>
          </div>
        </div>
        {text("name", "Nom / Raison sociale *", { placeholder: `${tierType.name} ${ref}`, autoFocus: true })}
        {text("name_ar", "الإسم بالعربية (optionnel)", { rtl: true })}
        <div style={{ fontSize: 11, fontWeight: 700, color: COLOURS.grey700 }}>Identifiants fiscaux</div>
        <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr 1fr", gap: 8 }}>
          {text("nif", "NIF")}
          {text("nis", "NIS")}
          {text("rc", "RC")}
        </div>
        <div style={{ fontSize: 11, fontWeight: 700, color: COLOURS.grey700 }}>Contact</div>
        <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 8 }}>
          {text("phone", "Téléphone", { placeholder: "+213…" })}
          {text("email", "E-mail")}
        </div>
        <div style={{ display: "grid", gridTemplateColumns: "1fr 2fr", gap: 8 }}>
          {text("wilaya", "Wilaya")}
          {text("address", "Adresse")}
        </div>
        {taken && (
          <div role="alert" style={{ color: COLOURS.danger, fontSize: 12 }}>
            ✕ La référence {ref} existe déjà dans ce type
          </div>
        )}
        <div style={{ display: "flex", gap: 8 }}>
          <button type="button" onClick={onCancel}>
            ANNULER
          </button>
          <button type="button" disabled={!ready} onClick={() => void submit()} style={{ background: color, color: COLOURS.surface, border: "none", borderRadius: 6, padding: "6px 14px", fontWeight: 700, opacity: ready ? 1 : 0.5 }}>
            {saving ? "CRÉATION…" : "CRÉER LE TIERS"}
          </button>
        </div>
      </div>
    </div>
  );
}
