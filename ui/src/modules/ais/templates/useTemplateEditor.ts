// The template editor's state: the form, the type menu, the grid's focus and keys, and the
// payload the form may be saved as.
import { useMemo, useState } from "react";
import type { KeyboardEvent } from "react";
import { useOutsidePress } from "../../../kit/useOutsidePress";
import { useAtomValue } from "../../../shell/state/jotai";
import { useGridFocus } from "../entries/useGridFocus";
import { chartOf } from "../quick/formula/evaluate";
import { accountsAtom } from "../stores";
import { templateKey } from "./templateKeys";
import { buildTemplatePayload, emptyTemplateForm, templateFormulaFault, newTemplateLine } from "./templateRules";
import type { TemplateEditorForm, TemplateFormLine } from "./templateRules";

export function useTemplateEditor(initialTemplate: TemplateEditorForm | undefined, focusName: () => void) {
  const accounts = useAtomValue(accountsAtom);
  const chart = useMemo(() => chartOf(accounts.map((account) => account.num)), [accounts]);
  const [form, setForm] = useState<TemplateEditorForm>(() => initialTemplate ?? emptyTemplateForm());
  const [typeOpen, setTypeOpen] = useState(false);
  const typeRef = useOutsidePress(typeOpen, () => setTypeOpen(false));
  const grid = useGridFocus();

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
      shortcut: event.ctrlKey || event.metaKey,
      value: isField ? target.value : "",
      caretStart: isField ? (target.selectionStart ?? 0) : 0,
      caretEnd: isField ? (target.selectionEnd ?? target.value.length) : 0,
    });
    if (outcome.prevent) event.preventDefault();
    if (outcome.toName) focusName();
    if (outcome.lines) setForm((current) => ({ ...current, lines: outcome.lines! }));
    if (outcome.focus) {
      if (outcome.lines) grid.request(outcome.focus);
      else grid.focusAt(outcome.focus.row, outcome.focus.col, outcome.focus.mode);
    }
  };

  const addLine = () => {
    const row = form.lines.length;
    setForm((current) => ({ ...current, lines: [...current.lines, newTemplateLine()] }));
    grid.request({ row, col: 0, mode: "select" });
  };

  const removeLine = (row: number) => setForm((current) => ({ ...current, lines: current.lines.filter((_, i) => i !== row) }));

  return {
    accounts,
    chart,
    form,
    setForm,
    typeOpen,
    setTypeOpen,
    typeRef,
    grid,
    setLine,
    onCellKey,
    addLine,
    removeLine,
    payload: buildTemplatePayload(form, form.id, accounts),
    formulaFault: templateFormulaFault(form.lines, chart),
  };
}
