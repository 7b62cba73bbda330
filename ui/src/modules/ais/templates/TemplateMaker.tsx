// The template editor: type, name, description and the keyboard grid of lines.
import { Check, Plus, Save, X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import type { KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { useAtomValue } from "../../../shell/state/jotai";
import { useGridFocus } from "../entries/useGridFocus";
import { DEFAULT_VARIABLES } from "../quick/formula/variables";
import { getAccountLabel } from "../shared/accountLabels";
import { Button } from "../../../kit/Button";
import { accountsAtom } from "../stores";
import { templateKey } from "./templateKeys";
import {
  buildTemplatePayload,
  emptyTemplateForm,
  firstTemplateCol,
  newTemplateLine,
  setTemplateAccount,
  TEMPLATE_TYPES,
  templateTypeInfo,
  toggleTemplateMode,
} from "./templateRules";
import type { TemplateEditorForm, TemplateFormLine } from "./templateRules";
import type { EntryTemplate } from "./types";

export const TEMPLATE_FUNCTION_HELP = [
  { label: "@rest", description: "Solde manquant pour équilibrer l'écriture" },
  { label: "balance_solde(N°)", description: "Solde net du compte" },
  { label: "balance_credit(N°)", description: "Total mouvements crédit" },
  { label: "balance_debit(N°)", description: "Total mouvements débit" },
];
const VARIABLE_HELP = ["0.20", "0.10", "0.055", "0.021", "0.77", "0.23"];
const HEADERS = ["Débit", "Crédit", "Libellé", "Mode", "Expression ƒ"];

export interface TemplateMakerProps {
  onSave: (payload: EntryTemplate) => void;
  onCancel: () => void;
  initialTemplate?: TemplateEditorForm;
  saving?: boolean;
}

export function TemplateMaker({ onSave, onCancel, initialTemplate, saving = false }: TemplateMakerProps) {
  const { t } = useTranslation("ais");
  const accounts = useAtomValue(accountsAtom);
  const [form, setForm] = useState<TemplateEditorForm>(() => initialTemplate ?? emptyTemplateForm());
  const [typeOpen, setTypeOpen] = useState(false);
  const nameRef = useRef<HTMLInputElement>(null);
  const typeRef = useRef<HTMLDivElement>(null);
  const grid = useGridFocus();
  const type = templateTypeInfo(form.templateType);
  const TypeIcon = type.icon;
  const payload = buildTemplatePayload(form, form.id, accounts);

  useEffect(() => {
    if (!typeOpen) return;
    const onPress = (event: MouseEvent) => !typeRef.current?.contains(event.target as Node) && setTypeOpen(false);
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, [typeOpen]);

  const setLine = (row: number, change: (line: TemplateFormLine) => TemplateFormLine) =>
    setForm((current) => ({ ...current, lines: current.lines.map((line, index) => (index === row ? change(line) : line)) }));

  const onCellKey = (event: KeyboardEvent<HTMLElement>, row: number, col: number) => {
    const target = event.currentTarget;
    const isField = target instanceof HTMLInputElement;
    const outcome = templateKey({
      lines: form.lines,
      row,
      col,
      key: event.key,
      shift: event.shiftKey,
      value: isField ? target.value : "",
      caretStart: isField ? (target.selectionStart ?? 0) : 0,
      caretEnd: isField ? (target.selectionEnd ?? target.value.length) : 0,
    });
    if (outcome.prevent) event.preventDefault();
    if (outcome.toName) {
      nameRef.current?.focus();
      nameRef.current?.select();
    }
    if (outcome.lines) setForm((current) => ({ ...current, lines: outcome.lines! }));
    if (outcome.focus) {
      if (outcome.lines) grid.request(outcome.focus);
      else grid.focusAt(outcome.focus.row, outcome.focus.col, outcome.focus.mode);
    }
  };

  const accountName = (num: string) => accounts.find((a) => a.num === num)?.name || getAccountLabel(num);
  const counted = form.lines.filter((line) => line.type !== "normal" && line[line.type].trim());
  const chartNums = new Set(accounts.map((a) => a.num));

  const cell = (line: TemplateFormLine, row: number, col: number) => {
    const ref = grid.sRef(row, col);
    const keys = (event: KeyboardEvent<HTMLElement>) => onCellKey(event, row, col);
    const label = `${HEADERS[col]} ${row + 1}`;
    const dash = <input ref={ref} className="ais-cell-input ais-cell-off" aria-label={label} readOnly tabIndex={-1} value="" placeholder="—" onKeyDown={keys} />;
    if (col === 0 || col === 1) {
      const side = col === 0 ? "debit" : "credit";
      if (line.type !== "normal" && line.type !== side) return dash;
      const value = line[side];
      const unknown = accounts.length > 0 && value !== "" && !chartNums.has(value);
      return (
        <input
          ref={ref}
          className={`ais-cell-input ais-cell-account${unknown ? " ais-cell-unknown" : ""}`}
          aria-label={label}
          inputMode="numeric"
          placeholder={col === 0 ? "411" : "701"}
          value={value}
          onChange={(event) => /^\d*$/.test(event.target.value) && setLine(row, (l) => setTemplateAccount(l, side, event.target.value))}
          onKeyDown={keys}
        />
      );
    }
    if (line.type === "normal") return dash;
    if (col === 2) {
      const account = line[line.type];
      return (
        <input
          ref={ref}
          className="ais-cell-input"
          aria-label={label}
          placeholder={(account && accountName(account)) || "Libellé…"}
          value={line.labelOverride}
          onChange={(event) => setLine(row, (l) => ({ ...l, labelOverride: event.target.value }))}
          onKeyDown={keys}
        />
      );
    }
    if (col === 3) {
      return (
        <button ref={ref} type="button" className={line.isInput ? "ais-mode ais-mode-input" : "ais-mode ais-mode-formula"} onClick={() => setLine(row, toggleTemplateMode)} onKeyDown={keys}>
          {line.isInput ? "✏ Saisie" : "ƒ Formule"}
        </button>
      );
    }
    if (line.isInput) return <input ref={ref} className="ais-cell-input ais-cell-off" aria-label={label} readOnly tabIndex={-1} value="— saisie utilisateur —" onKeyDown={keys} />;
    return (
      <span className="ais-computed">
        <input
          ref={ref}
          className="ais-cell-input ais-cell-formula"
          aria-label={label}
          placeholder="Amt(601) * _tva20"
          value={line.expr}
          onChange={(event) => setLine(row, (l) => ({ ...l, expr: event.target.value }))}
          onKeyDown={keys}
        />
        <span className="ais-fx">ƒ</span>
      </span>
    );
  };

  return (
    <div className="ais-panel sf">
      <div className="ais-tpl-top">
        <div className="ais-tpl-type" ref={typeRef}>
          <span className="ais-caps">{t("templates.editor.type")}</span>
          <button type="button" className="ais-tpl-type-btn" style={{ color: type.color }} aria-expanded={typeOpen} onClick={() => setTypeOpen((o) => !o)}>
            <TypeIcon size={15} /> {type.label}
          </button>
          {typeOpen && (
            <div className="ais-menu sf" role="menu" style={{ left: 0, right: "auto" }}>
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
          <input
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
          <input value={form.description} placeholder="Achat avec TVA déductible 20 %" onChange={(event) => setForm((current) => ({ ...current, description: event.target.value }))} />
        </label>
      </div>

      <div className="ais-lines-head">
        <span className="ais-caps">{t("templates.editor.lines")}</span>
        <span className="ais-hints">
          <kbd>↓</kbd> Debit <kbd>⇧↓</kbd> Credit <kbd>⌫</kbd> Del empty <kbd>⇧⌫</kbd> Force del
        </span>
        <button
          type="button"
          className="ais-add-line"
          onClick={() => {
            const row = form.lines.length;
            setForm((current) => ({ ...current, lines: [...current.lines, newTemplateLine()] }));
            grid.request({ row, col: 0, mode: "select" });
          }}
        >
          <Plus size={13} /> {t("templates.editor.addLine")}
        </button>
      </div>
      <div className="ais-grid-wrap csb">
        <table className="ais-grid">
          <thead>
            <tr>
              <th style={{ width: 40 }} />
              {HEADERS.map((header) => (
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
                  <td key={col}>{cell(line, row, col)}</td>
                ))}
                <td>
                  {form.lines.length > 2 && (
                    <button
                      type="button"
                      className="ais-remove"
                      aria-label={`Remove line ${row + 1}`}
                      onClick={() => setForm((current) => ({ ...current, lines: current.lines.filter((_, i) => i !== row) }))}
                    >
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
        <span className={payload ? "ais-status-ok" : "ais-status-warn"}>{payload ? t("templates.editor.ready") : t("templates.editor.incomplete")}</span>
      </div>
      <div className="ais-legend">
        {t("templates.editor.vars")}{" "}
        {Object.keys(DEFAULT_VARIABLES).map((name, index) => (
          <code key={name} className="ais-chip">
            {name}={VARIABLE_HELP[index]}
          </code>
        ))}{" "}
        · Amt(XXX) = {t("templates.editor.amtHint")}
      </div>
      <div className="ais-legend">
        {t("templates.editor.functions")}{" "}
        {TEMPLATE_FUNCTION_HELP.map((fn) => (
          <code key={fn.label} className="ais-chip" title={fn.description}>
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
