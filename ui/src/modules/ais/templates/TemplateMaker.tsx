// The template editor: type, name, description and the keyboard grid of lines.
import { Check, Plus, Save, X } from "lucide-react";
import { useRef } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../kit/Button";
import { DEFAULT_VARIABLES } from "../quick/formula/variables";
import { TEMPLATE_HEADERS, TemplateLineCell } from "./TemplateLineCell";
import { TemplatePreview } from "./TemplatePreview";
import { firstTemplateCol, formulaFaultRefusal, TEMPLATE_TYPES, templateTypeInfo } from "./templateRules";
import type { TemplateEditorForm } from "./templateRules";
import type { EntryTemplate } from "./types";
import { useTemplateEditor } from "./useTemplateEditor";
import { refusalText } from "../entries/refusalText";
import "../../../kit/motion.css";
import "../shared/journal.css";

export const TEMPLATE_FUNCTION_HELP = [
  { label: "@rest", description: "Solde manquant pour équilibrer l'écriture" },
  { label: "balance_solde(N°)", description: "Solde net du compte" },
  { label: "balance_credit(N°)", description: "Total mouvements crédit" },
  { label: "balance_debit(N°)", description: "Total mouvements débit" },
];
const VARIABLE_HELP = ["0.20", "0.10", "0.055", "0.021", "0.77", "0.23"];

export interface TemplateMakerProps {
  onSave: (payload: EntryTemplate) => void;
  onCancel: () => void;
  initialTemplate?: TemplateEditorForm;
  saving?: boolean;
}

export function TemplateMaker({ onSave, onCancel, initialTemplate, saving = false }: TemplateMakerProps) {
  const { t } = useTranslation("ais");
  const nameRef = useRef<HTMLInputElement>(null);
  const { accounts, chart, form, setForm, typeOpen, setTypeOpen, typeRef, grid, setLine, onCellKey, addLine, removeLine, payload, formulaFault } = useTemplateEditor(initialTemplate, () => {
    nameRef.current?.focus();
    nameRef.current?.select();
  });
  const type = templateTypeInfo(form.templateType);
  const TypeIcon = type.icon;
  const counted = form.lines.filter((line) => line.type !== "normal" && line[line.type].trim());

  return (
    <div className="ais-panel vesk-pop-in">
      <div className="ais-tpl-top">
        <div className="ais-tpl-type" ref={typeRef}>
          <span className="ais-caps">{t("templates.editor.type")}</span>
          <button type="button" className="ais-tpl-type-btn" style={{ color: type.color }} aria-expanded={typeOpen} onClick={() => setTypeOpen((o) => !o)}>
            <TypeIcon size={15} /> {type.label}
          </button>
          {typeOpen && (
            <div className="ais-menu vesk-pop-in" role="menu" style={{ left: 0, right: "auto" }}>
              {TEMPLATE_TYPES.map((entry) => {
                const Icon = entry.icon;
                return (
                  <button
                    key={entry.key}
                    type="button"
                    className="ais-menu-item"
                    style={{ color: entry.color }}
                    onClick={() => {
                      setForm((current) => ({ ...current, templateType: entry.key, icon: entry.emoji }));
                      setTypeOpen(false);
                    }}
                  >
                    <Icon size={14} /> {entry.label} {entry.key === form.templateType && <Check size={13} />}
                  </button>
                );
              })}
            </div>
          )}
        </div>
        <label className="ais-label-field">
          <span className="ais-caps">{t("templates.editor.name")}</span>
          <input dir="auto"
            ref={nameRef}
            value={form.name}
            placeholder="ex: Achat TTC — TVA 20 %"
            onChange={(event) => setForm((current) => ({ ...current, name: event.target.value }))}
            onKeyDown={(event) => {
              const input = event.currentTarget;
              if (event.key === "Enter" || (event.key === "ArrowRight" && input.selectionEnd === input.value.length)) {
                event.preventDefault();
                grid.focusSel(0, firstTemplateCol(form.lines[0]!));
              }
            }}
          />
        </label>
        <label className="ais-label-field">
          <span className="ais-caps">{t("templates.editor.desc")}</span>
          <input dir="auto" value={form.description} placeholder="Achat avec TVA déductible 20 %" onChange={(event) => setForm((current) => ({ ...current, description: event.target.value }))} />
        </label>
      </div>
      <TemplatePreview name={form.name} description={form.description} templateType={form.templateType} />

      <div className="ais-lines-head">
        <span className="ais-caps">{t("templates.editor.lines")}</span>
        <span className="ais-hints">
          <kbd>↓</kbd> Debit <kbd>⇧↓</kbd> Credit <kbd>⌫</kbd> Del empty <kbd>⇧⌫</kbd> Force del
        </span>
        <button type="button" className="ais-add-line" onClick={addLine}>
          <Plus size={13} /> {t("templates.editor.addLine")}
        </button>
      </div>
      <div className="ais-grid-wrap csb">
        <table className="ais-grid">
          <thead>
            <tr>
              <th style={{ width: 40 }} />
              {TEMPLATE_HEADERS.map((header) => (
                <th key={header}>{header}</th>
              ))}
              <th style={{ width: 40 }} />
            </tr>
          </thead>
          <tbody>
            {form.lines.map((line, row) => (
              <tr key={row} className="ais-grid-row">
                <td>
                  <span className={`ais-side ais-side-${line.type}`}>{line.type === "debit" ? "D" : line.type === "credit" ? "C" : "?"}</span>
                </td>
                {[0, 1, 2, 3, 4].map((col) => (
                  <td key={col}>
                    <TemplateLineCell line={line} row={row} col={col} accounts={accounts} chart={chart} cellRef={grid.sRef(row, col)} onKeyDown={onCellKey} onLine={setLine} />
                  </td>
                ))}
                <td>
                  {form.lines.length > 2 && (
                    <button type="button" className="ais-remove" aria-label={`Remove line ${row + 1}`} onClick={() => removeLine(row)}>
                      <X size={13} />
                    </button>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <div className="ais-grid-foot">
        <span className="ais-legend">
          <kbd>d</kbd> {t("templates.editor.legend.debit")} <kbd>c</kbd> {t("templates.editor.legend.credit")} <kbd>Space</kbd> {t("templates.editor.legend.toggle")}
        </span>
        <span className="ais-legend">
          {counted.filter((l) => l.type === "debit").length} D / {counted.filter((l) => l.type === "credit").length} C · {counted.filter((l) => l.isInput).length}{" "}
          {t("templates.editor.inputLabel")} · {counted.filter((l) => !l.isInput).length} ƒ
        </span>
        <span className={payload ? "ais-status-ok" : "ais-status-warn"} role="status">
          {payload
            ? t("templates.editor.ready")
            : formulaFault
              ? refusalText(t, formulaFaultRefusal(formulaFault))
              : t("templates.editor.incomplete")}
        </span>
      </div>
      <div className="ais-legend">
        {t("templates.editor.vars")}{" "}
        {Object.keys(DEFAULT_VARIABLES).map((name, index) => (
          <code key={name} className="ais-chip" dir="ltr">
            {name}={VARIABLE_HELP[index]}
          </code>
        ))}{" "}
        · <bdi dir="ltr">Amt(XXX)</bdi> = {t("templates.editor.amtHint")}
      </div>
      <div className="ais-legend">
        {t("templates.editor.functions")}{" "}
        {TEMPLATE_FUNCTION_HELP.map((fn) => (
          <code key={fn.label} className="ais-chip" dir="ltr" title={fn.description}>
            {fn.label}
          </code>
        ))}
      </div>
      <div className="ais-actions">
        <Button variant="secondary" onClick={onCancel}>
          {t("templates.editor.cancel")}
        </Button>
        <Button disabled={saving} onClick={() => payload && onSave(payload)}>
          <Save size={14} /> {t("templates.editor.save")}
        </Button>
      </div>
    </div>
  );
}
