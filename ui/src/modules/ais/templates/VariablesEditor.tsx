// The company's formula variables, edited as rows of name and value, saved together.
import { Plus, Save, Variable, X } from "lucide-react";
import { useState } from "react";
import type { KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { useGridFocus } from "../entries/useGridFocus";
import { Button } from "../../../kit/Button";
import { changedVariables, rowStatuses, VARIABLE_NAME_PATTERN, variableCategory, variableNumber, variablesToSave } from "./templateRules";
import type { VariableRow } from "./templateRules";
import type { TemplateVariable } from "./types";
import "../../../kit/motion.css";

export interface VariablesEditorProps {
  /** The variables as the server holds them; the rows start from them. */
  initialVariables: readonly TemplateVariable[];
  onSave: (variables: TemplateVariable[]) => void;
  onCancel: () => void;
  saving?: boolean;
}

const emptyRow = (): VariableRow => ({ name: "", value: "" });
const BADGES = { ok: "✓", duplicate: "!", incomplete: "…", empty: "?" } as const;

export function VariablesEditor({ initialVariables, onSave, onCancel, saving = false }: VariablesEditorProps) {
  const { t } = useTranslation("ais");
  const [rows, setRows] = useState<VariableRow[]>(() => {
    const start = initialVariables.map((variable) => ({ name: variable.name, value: String(variable.value) }));
    while (start.length < 2) start.push(emptyRow());
    return start;
  });
  // What the rows started from: a save sends only what differs from it.
  const [shown] = useState(initialVariables);
  const grid = useGridFocus();
  const statuses = rowStatuses(rows);
  const toSave = variablesToSave(rows, initialVariables);
  const defined = rows.filter((row) => row.name.trim() || row.value.trim()).length;
  const empty = rows.length - defined;

  const set = (index: number, field: keyof VariableRow, value: string) =>
    setRows((current) => current.map((row, i) => (i === index ? { ...row, [field]: value } : row)));
  const addRow = () => {
    setRows((current) => [...current, emptyRow()]);
    grid.request({ row: rows.length, col: 0, mode: "select" });
  };
  const removeRow = (index: number, col: number) => {
    if (rows.length <= 2) return;
    setRows((current) => current.filter((_, i) => i !== index));
    grid.request({ row: Math.max(0, index - 1), col, mode: "select" });
  };

  const onKey = (event: KeyboardEvent<HTMLInputElement>, index: number, col: number) => {
    const input = event.currentTarget;
    const row = rows[index]!;
    const move = (target: number, targetCol: number) => {
      event.preventDefault();
      if (target >= rows.length) addRow();
      else if (target >= 0) grid.focusSel(target, targetCol);
    };
    if (event.key === "Backspace" && (event.shiftKey || (input.value === "" && !row.name.trim() && !row.value.trim()))) {
      if (rows.length > 2) {
        event.preventDefault();
        removeRow(index, col);
      }
    } else if (event.key === "Enter" || event.key === "Tab") {
      if (event.shiftKey) move(col === 1 ? index : index - 1, col === 1 ? 0 : 1);
      else move(col === 0 ? index : index + 1, col === 0 ? 1 : 0);
    } else if (event.key === "ArrowDown") move(index + 1, col);
    else if (event.key === "ArrowUp") move(index - 1, col);
    else if (event.key === "ArrowRight" && input.selectionEnd === input.value.length && !(col === 1 && index === rows.length - 1)) move(col === 0 ? index : index + 1, col === 0 ? 1 : 0);
    else if (event.key === "ArrowLeft" && input.selectionStart === 0 && !(col === 0 && index === 0)) move(col === 1 ? index : index - 1, col === 1 ? 0 : 1);
  };

  return (
    <div className="ais-panel vesk-pop-in">
      <div className="ais-vars-head">
        <Variable size={18} />
        <div>
          <strong>{t("templates.varsEditor.title")}</strong>
          <p className="ais-line-label">{t("templates.varsEditor.desc")}</p>
        </div>
      </div>
      <div className="ais-lines-head">
        <span className="ais-caps">{t("templates.varsEditor.list")}</span>
        <span className="ais-hints">
          <kbd>↓</kbd> {t("templates.varsEditor.hints.add")} <kbd>⌫</kbd> {t("templates.varsEditor.hints.del")} <kbd>⇧⌫</kbd> {t("templates.varsEditor.hints.forceDel")} <kbd>Tab</kbd>{" "}
          {t("templates.varsEditor.hints.next")}
        </span>
        <button type="button" className="ais-add-line" onClick={addRow}>
          <Plus size={13} /> {t("templates.varsEditor.addVar")}
        </button>
      </div>
      <table className="ais-grid" style={{ minWidth: 480 }}>
        <thead>
          <tr>
            <th style={{ width: 32 }} />
            <th>{t("templates.varsEditor.columns.name")}</th>
            <th>{t("templates.varsEditor.columns.value")}</th>
            <th style={{ width: 70 }}>%</th>
            <th style={{ width: 100 }}>{t("templates.varsEditor.columns.category")}</th>
            <th style={{ width: 36 }} />
          </tr>
        </thead>
        <tbody>
          {rows.map((row, index) => {
            const status = statuses[index]!;
            const name = row.name.trim();
            const nameBad = (name !== "" && !VARIABLE_NAME_PATTERN.test(name)) || status === "duplicate";
            const number = variableNumber(row.value);
            const valueBad = row.value.trim() !== "" && number === null;
            const category = name ? variableCategory(name) : null;
            return (
              <tr key={index} className="ais-grid-row">
                <td>
                  <span className={`ais-var-badge ais-var-${status}`} data-testid={`status-${index}`}>
                    {BADGES[status]}
                  </span>
                </td>
                <td>
                  <input
                    ref={grid.sRef(index, 0)}
                    className={`ais-cell-input${nameBad ? " ais-cell-unknown" : name ? " ais-cell-valid" : ""}`}
                    aria-label={`Variable name ${index + 1}`}
                    dir="ltr"
                    placeholder="_nomVariable"
                    value={row.name}
                    onChange={(event) => set(index, "name", event.target.value)}
                    onKeyDown={(event) => onKey(event, index, 0)}
                  />
                </td>
                <td>
                  <input
                    ref={grid.sRef(index, 1)}
                    className={`ais-cell-input${valueBad ? " ais-cell-unknown" : ""}`}
                    aria-label={`Variable value ${index + 1}`}
                    placeholder="0.20"
                    value={row.value}
                    onChange={(event) => set(index, "value", event.target.value)}
                    onKeyDown={(event) => onKey(event, index, 1)}
                  />
                </td>
                <td className="ais-mono">{number !== null && number > 0 && number < 1 ? `${(number * 100).toFixed(1)} %` : ""}</td>
                <td>
                  {category && (
                    <span className="ais-chip" style={{ color: category.color, background: category.background, borderColor: category.border }}>
                      {category.label}
                    </span>
                  )}
                </td>
                <td>
                  {rows.length > 2 && (
                    <button type="button" className="ais-remove" aria-label={`Remove variable ${index + 1}`} onClick={() => removeRow(index, 0)}>
                      <X size={13} />
                    </button>
                  )}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <div className="ais-grid-foot">
        <span className="ais-legend">
          <kbd>↓</kbd> {t("templates.varsEditor.newLine")} <kbd>Tab</kbd> {t("templates.varsEditor.navigate")} <kbd>⌫</kbd> {t("templates.varsEditor.delEmpty")}
        </span>
        <span className="ais-legend">
          {t("templates.varsEditor.defined", { n: defined })}
          {empty > 0 && ` · ${t("templates.varsEditor.empty", { n: empty })}`}
        </span>
        <span className={toSave ? "ais-status-ok" : "ais-status-warn"}>{toSave ? t("templates.varsEditor.ready") : t("templates.varsEditor.incomplete")}</span>
      </div>
      <p className="ais-line-label">
        Format : <code dir="ltr">_nomVariable</code> (commence par _, lettres/chiffres). Utilisez dans les expressions : <code dir="ltr">Amt(601) * _tva20</code>
      </p>
      <div className="ais-actions">
        <Button variant="secondary" onClick={onCancel}>
          {t("templates.varsEditor.cancel")}
        </Button>
        <Button disabled={!toSave || saving} onClick={() => toSave && onSave(changedVariables(toSave, shown))}>
          <Save size={14} /> {t("templates.varsEditor.save")}
        </Button>
      </div>
    </div>
  );
}
