// A new or edited type of third party.
import { useState } from "react";
import type { TierType, TierTypeBody } from "../../stores";
import { UI_MONO } from "../../shared/constants";
import { digitsOnly, tierTypeBody, tierTypeFormReady, type TierTypeForm as Form } from "../rules/tierRules";
import { CodeBadge } from "../components/TypePicker";
import { COLOURS } from "../../../../kit/tokens";

const PALETTE = [COLOURS.orange600, COLOURS.danger, COLOURS.warning, COLOURS.success, COLOURS.sky600, COLOURS.violet600, COLOURS.pink600, COLOURS.muted, COLOURS.cyan600, COLOURS.lime600];

interface Props {
  editing: TierType | null;
  onSave: (body: TierTypeBody) => Promise<void>;
  onDelete?: () => Promise<void>;
  onCancel: () => void;
}

export function TierTypeForm({ editing, onSave, onDelete, onCancel }: Props) {
  const [form, setForm] = useState<Form>(() =>
    editing
      ? { code: editing.code, name: editing.name, name_ar: editing.name_ar ?? "", color: editing.color ?? PALETTE[0]!, default_account: editing.default_account ?? "" }
      : { code: "", name: "", name_ar: "", color: PALETTE[0]!, default_account: "" },
  );
  const [saving, setSaving] = useState(false);
  const [confirming, setConfirming] = useState(false);
  const system = editing?.is_system === true;

  const submit = async () => {
    setSaving(true);
    try {
      await onSave(tierTypeBody(form));
    } finally {
      setSaving(false);
    }
  };

  const input = { border: `1px solid ${COLOURS.border}`, borderRadius: 6, padding: "6px 8px" };
  const label = { display: "grid", gap: 4, fontSize: 11, color: COLOURS.muted };
  return (
    <div style={{ padding: 20, maxWidth: 560 }}>
      <h2 style={{ fontSize: 16, margin: "0 0 14px" }}>
        {editing ? "Modifier le type" : "Nouveau type de tiers"}
        {system && <span style={{ marginInlineStart: 8, fontSize: 9, fontFamily: UI_MONO, padding: "2px 6px", borderRadius: 4, background: COLOURS.slate100 }}>SYSTÈME</span>}
      </h2>
      <div style={{ display: "grid", gap: 10 }}>
        <div style={{ display: "flex", gap: 10, alignItems: "end" }}>
          <label style={label}>
            Code
            <input style={{ ...input, fontFamily: UI_MONO, width: 90 }} placeholder="CLI" maxLength={4} disabled={system} value={form.code} onChange={(e) => setForm({ ...form, code: e.target.value.toUpperCase() })} />
          </label>
          <div style={label}>
            Aperçu
            <span style={{ display: "flex", gap: 6, alignItems: "center" }}>
              <CodeBadge code={form.code || "XXX"} color={form.color} />
              <span style={{ color: COLOURS.text, fontSize: 13 }}>{form.name || "Nom du type"}</span>
            </span>
          </div>
        </div>
        <label style={label}>
          Nom (français)
          <input style={input} placeholder="Client" value={form.name} onChange={(e) => setForm({ ...form, name: e.target.value })} />
        </label>
        <label style={label}>
          الإسم بالعربية (optionnel)
          <input dir="rtl" style={input} placeholder="زبون" value={form.name_ar} onChange={(e) => setForm({ ...form, name_ar: e.target.value })} />
        </label>
        <label style={label}>
          Compte SCF par défaut <span style={{ fontSize: 10 }}>Racine (ex. 411 pour clients)</span>
          <input style={{ ...input, fontFamily: UI_MONO, width: 120 }} placeholder="411" disabled={system} value={form.default_account} onChange={(e) => setForm({ ...form, default_account: digitsOnly(e.target.value, 6) })} />
        </label>
        <div style={label}>
          Couleur
          <div style={{ display: "flex", gap: 6 }}>
            {PALETTE.map((c) => (
              <button key={c} type="button" aria-label={c} aria-pressed={form.color === c} onClick={() => setForm({ ...form, color: c })} style={{ width: 22, height: 22, borderRadius: 5, background: c, border: form.color === c ? `2px solid ${COLOURS.text}` : `1px solid ${COLOURS.border}`, cursor: "pointer" }} />
            ))}
            <input type="color" aria-label="autre couleur" value={form.color} onChange={(e) => setForm({ ...form, color: e.target.value })} style={{ width: 24, height: 24, padding: 0, border: "none" }} />
          </div>
        </div>
        <div style={{ display: "flex", gap: 8, marginTop: 6 }}>
          <button type="button" onClick={onCancel}>
            ANNULER
          </button>
          {onDelete && (
            <button type="button" onClick={() => setConfirming(true)} style={{ color: COLOURS.danger }}>
              SUPPRIMER
            </button>
          )}
          <button type="button" disabled={!tierTypeFormReady(form) || saving} onClick={() => void submit()} style={{ background: form.color, color: COLOURS.surface, border: "none", borderRadius: 6, padding: "6px 14px", fontWeight: 700 }}>
            {saving ? "ENREGISTREMENT…" : editing ? "METTRE À JOUR" : "CRÉER"}
          </button>
        </div>
      </div>
      {confirming && onDelete && (
        <div onMouseDown={() => setConfirming(false)} style={{ position: "fixed", inset: 0, background: "rgba(15,23,42,.35)", display: "grid", placeItems: "center", zIndex: 70 }}>
          <div role="dialog" onMouseDown={(e) => e.stopPropagation()} style={{ background: COLOURS.surface, padding: 20, borderRadius: 10, minWidth: 300 }}>
            <div style={{ fontWeight: 700 }}>Supprimer ce type ?</div>
            <div style={{ color: COLOURS.muted, margin: "6px 0 14px" }}>
              {form.code} · {form.name}
            </div>
            <div style={{ display: "flex", gap: 8, justifyContent: "flex-end" }}>
              <button type="button" onClick={() => setConfirming(false)}>
                ANNULER
              </button>
              <button
                type="button"
                style={{ color: COLOURS.surface, background: COLOURS.danger, border: "none", borderRadius: 6, padding: "6px 12px" }}
                onClick={() => {
                  setConfirming(false);
                  void onDelete();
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
