import { ArrowDown, ArrowUp, Trash2 } from "lucide-react";
import { useState } from "react";
import { Button } from "../../../kit/Button";
import {
  cycleKind,
  FORMULA_FUNCTIONS,
  formCounts,
  isFormReady,
  moveAt,
  newTemplateItem,
  newTemplateSection,
  REPORT_TYPES,
  ROW_KINDS,
  withCode,
} from "./templateRules";
import type { RowKind, StatementTemplateForm, StatementTemplateItem, StatementTemplateSection } from "./templateTypes";
import { COLOURS } from "../../../kit/tokens";

const LABEL_HINTS: Record<RowKind, string> = {
  text: "Texte / sous-titre…",
  account: "Libellé du compte…",
  total: "Libellé du total…",
  subtotal: "Libellé du total…",
};

export interface EditorProps {
  initial: StatementTemplateForm;
  onSave: (form: StatementTemplateForm) => Promise<void>;
  onCancel: () => void;
}

export function StatementTemplateEditor({ initial, onSave, onCancel }: EditorProps) {
  const [form, setForm] = useState(initial);
  const [preview, setPreview] = useState(true);
  const [saving, setSaving] = useState(false);
  const ready = isFormReady(form);
  const counts = formCounts(form);
  const setSections = (sections: StatementTemplateSection[]) => setForm((f) => ({ ...f, sections }));
  const setSection = (i: number, s: StatementTemplateSection) => setSections(form.sections.map((x, j) => (j === i ? s : x)));
  const setItem = (si: number, ii: number, item: StatementTemplateItem) => {
    const s = form.sections[si]!;
    setSection(si, { ...s, rows: s.rows.map((x, j) => (j === ii ? item : x)) });
  };

  const save = async () => {
    setSaving(true);
    try {
      await onSave(form);
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="stm-editor">
      <div className="stm-tools">
        <label className="stm-field">
          Type
          <select aria-label="Type" value={form.report_type} onChange={(e) => setForm({ ...form, report_type: e.target.value })}>
            {Object.entries(REPORT_TYPES).map(([value, t]) => (
              <option key={value} value={value}>
                {value === form.report_type ? "✓ " : ""}
                {t.name}
              </option>
            ))}
          </select>
        </label>
        <label className="stm-field">
          Nom du modèle
          <input dir="auto" value={form.name} placeholder="ex : Bilan comptable — exercice N" onChange={(e) => setForm({ ...form, name: e.target.value })} />
        </label>
        <button type="button" className="stm-toggle" aria-pressed={preview} onClick={() => setPreview((p) => !p)}>
          {" Aperçu"}
        </button>
      </div>
      <label className="stm-field">
        Description
        <input dir="auto" value={form.description} placeholder="Brève description…" onChange={(e) => setForm({ ...form, description: e.target.value })} />
      </label>
      <p className="stm-caption">
        Sections <span className="stm-muted">clic badge gauche → changer type ligne</span>
      </p>
      {form.sections.map((s, si) => (
        <section key={s.id} className="stm-edit-section" aria-label={`Section ${si + 1}`}>
          <div className="stm-tools">
            <span className="stm-chip">Section</span>
            <input dir="auto"
              aria-label="Titre de section"
              value={s.title}
              placeholder="ACTIF"
              style={{ textTransform: "uppercase" }}
              onChange={(e) => setSection(si, { ...s, title: e.target.value })}
            />
            <button type="button" aria-label="Monter la section" disabled={si === 0} onClick={() => setSections(moveAt(form.sections, si, -1))}>
              <ArrowUp size={12} />
            </button>
            <button
              type="button"
              aria-label="Descendre la section"
              disabled={si === form.sections.length - 1}
              onClick={() => setSections(moveAt(form.sections, si, 1))}
            >
              <ArrowDown size={12} />
            </button>
            <button
              type="button"
              aria-label="Supprimer la section"
              onClick={() => form.sections.length > 1 && setSections(form.sections.filter((_, j) => j !== si))}
            >
              <Trash2 size={12} />
            </button>
          </div>
          {s.rows.length === 0 ? (
            <p className="stm-muted">Aucune ligne — ajoutez-en une ci-dessous.</p>
          ) : (
            <table className="stm-table">
              <thead>
                <tr>
                  <th />
                  <th>Cpte</th>
                  <th>Libellé</th>
                  <th>Formule</th>
                  <th />
                </tr>
              </thead>
              <tbody>
                {s.rows.map((item, ii) => {
                  const kind = ROW_KINDS[item.kind];
                  return (
                    <tr key={item.id}>
                      <td>
                        <button type="button" title="Changer le type" style={{ color: kind.color }} onClick={() => setItem(si, ii, cycleKind(item))}>
                          {kind.badge}
                        </button>
                      </td>
                      <td>
                        {item.kind === "account" ? (
                          <input dir="auto" aria-label="Code" value={item.code} placeholder="21" size={5} onChange={(e) => setItem(si, ii, withCode(item, e.target.value))} />
                        ) : (
                          "—"
                        )}
                      </td>
                      <td>
                        <input dir="auto" aria-label="Libellé" value={item.label} placeholder={LABEL_HINTS[item.kind]} onChange={(e) => setItem(si, ii, { ...item, label: e.target.value })} />
                      </td>
                      <td>
                        {item.kind === "text" ? (
                          "—"
                        ) : (
                          <input dir="auto"
                            aria-label="Formule"
                            value={item.formula}
                            placeholder={item.kind === "account" ? "@solde(21*)" : "#21+31"}
                            onChange={(e) => setItem(si, ii, { ...item, formula: e.target.value })}
                          />
                        )}
                      </td>
                      <td>
                        <button type="button" aria-label="Monter" disabled={ii === 0} onClick={() => setSection(si, { ...s, rows: moveAt(s.rows, ii, -1) })}>
                          <ArrowUp size={12} />
                        </button>
                        <button
                          type="button"
                          aria-label="Descendre"
                          disabled={ii === s.rows.length - 1}
                          onClick={() => setSection(si, { ...s, rows: moveAt(s.rows, ii, 1) })}
                        >
                          <ArrowDown size={12} />
                        </button>
                        <button type="button" aria-label="Supprimer la ligne" onClick={() => setSection(si, { ...s, rows: s.rows.filter((_, j) => j !== ii) })}>
                          <Trash2 size={12} />
                        </button>
                      </td>
                    </tr>
                  );
                })}
              </tbody>
            </table>
          )}
          <div className="stm-tools">
            {" Ajouter :"}
            {(["account", "subtotal", "total", "text"] as const).map((k) => (
              <button key={k} type="button" className="stm-toggle" onClick={() => setSection(si, { ...s, rows: [...s.rows, newTemplateItem(k)] })}>
                {k === "account" ? "Compte" : k === "subtotal" ? "Sous-total" : k === "total" ? "Total" : "Texte"}
              </button>
            ))}
          </div>
        </section>
      ))}
      <button type="button" className="stm-toggle" onClick={() => setSections([...form.sections, newTemplateSection()])}>
        {" Ajouter une section"}
      </button>
      <p className="stm-muted">
        Formules :{" "}
        {FORMULA_FUNCTIONS.map((f) => (
          <code key={f.name} title={f.hint}>
            {f.shown}(21*){" "}
          </code>
        ))}
        <code>#21+31</code> · <strong>*</strong> = joker
      </p>
      {preview && <StatementTemplatePreview form={form} />}
      <footer className="stm-tools">
        <span>
          {counts.sections} sections · {counts.accounts} comptes · {counts.totals} totaux
        </span>
        <span>{ready ? "✓ Prêt" : "Nom + sections requis"}</span>
        <Button variant="secondary" onClick={onCancel}>
          Annuler
        </Button>
        <Button disabled={!ready || saving} onClick={() => void save()}>
          {saving ? "Enregistrement…" : "Enregistrer"}
        </Button>
      </footer>
    </div>
  );
}

export function StatementTemplatePreview({ form }: { form: StatementTemplateForm }) {
  return (
    <aside className="stm-preview" aria-label="Aperçu">
      <p className="stm-caption">Aperçu</p>
      <strong>{form.name || "Sans titre"}</strong>
      <p className="stm-muted">{form.description}</p>
      {form.sections.map((s) => (
        <div key={s.id}>
          <p className="stm-caption">{s.title ? s.title.toUpperCase() : "—"}</p>
          {s.rows.map((i) => (
            <div
              key={i.id}
              style={{
                display: "flex",
                justifyContent: "space-between",
                fontStyle: i.kind === "text" ? "italic" : undefined,
                color: i.kind === "text" ? COLOURS.faint : undefined,
                fontWeight: i.kind === "total" || i.kind === "subtotal" ? 700 : undefined,
                borderTop: i.kind === "total" || i.kind === "subtotal" ? `1px solid ${COLOURS.border}` : undefined,
              }}
            >
              <span>
                {i.kind === "account" && i.code ? `${i.code} ` : ""}
                {i.label || "…"}
              </span>
              <code>{i.formula || "—"}</code>
            </div>
          ))}
        </div>
      ))}
    </aside>
  );
}
