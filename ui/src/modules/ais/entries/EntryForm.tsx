// The manual entry form: the date, the label, attached documents and the keyboard grid.
import { Plus, X } from "lucide-react";
import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import type { KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import type { DmsDocument } from "../../dms";
import { useKeptDraft } from "../../../shell/session";
import { useAtomValue } from "../../../shell/state/jotai";
import { today } from "../../../kit/dates";
import { chartOf } from "../quick/formula/evaluate";
import { accountsAtom } from "../stores";
import { ENTRY_COLUMN_HEADERS, firstEditableEntryCol, lineAccount, newEntryLine } from "../shared/constants";
import { AttachedDocuments } from "./AttachedDocuments";
import { BalanceIndicator } from "./BalanceIndicator";
import { EntryFormTop } from "./EntryFormTop";
import { FormActions } from "./FormActions";
import type { CalendarPickerHandle } from "../../../kit/CalendarPicker";
import { gridKey } from "./gridKeys";
import { LineCell } from "./LineCell";
import { addLine, buildEntryPayload, formRefusal, lineFault, removeLine, updateLine } from "./manualLines";
import type { Chart, EntryFormState, LineField, Refusal } from "./manualLines";
import { refusalText } from "./refusalText";
import type { EntryFormLine, EntryPayload } from "./types";
import { useGridFocus } from "./useGridFocus";
import "./entries.css";
import "../../../kit/motion.css";
import "../shared/journal.css";

export interface EntryFormProps {
  onSave: (payload: EntryPayload) => void | Promise<void>;
  onCancel: () => void;
  /** True while the page's save runs: the save button waits for it. */
  saving?: boolean;
  /** The lines changed: an earlier save's failure no longer speaks of them. */
  onLinesChange?: () => void;
}

const MESSAGE_MS = 3000;

interface EntryDraft {
  form: EntryFormState;
  documents: DmsDocument[];
}

export function EntryForm({ onSave, onCancel, saving = false, onLinesChange }: EntryFormProps) {
  const { t } = useTranslation("ais");
  // What was typed outlives an expired session: signed in again, the form comes back as it was.
  const { restored, keep } = useKeptDraft<EntryDraft>("journal.entryForm");
  const [form, setForm] = useState<EntryFormState>(() => restored?.form ?? { date: today(), label: "", lines: [newEntryLine(), newEntryLine()] });
  const [documents, setDocuments] = useState<DmsDocument[]>(() => restored?.documents ?? []);
  useEffect(() => keep({ form, documents }), [form, documents, keep]);
  const [message, setMessage] = useState<Refusal | null>(null);
  const timers = useRef<number[]>([]);
  const labelRef = useRef<HTMLInputElement>(null);
  const dateRef = useRef<CalendarPickerHandle>(null);
  const grid = useGridFocus();
  const accounts = useAtomValue(accountsAtom);
  const chart = useMemo(() => chartOf(accounts.map((account) => account.num)), [accounts]);

  // Key handlers read the lines as last drawn, so the grid's rows keep stable props.
  const linesRef = useRef(form.lines);
  useLayoutEffect(() => {
    linesRef.current = form.lines;
  });

  const toldLines = useRef(form.lines);
  useEffect(() => {
    if (toldLines.current === form.lines) return;
    toldLines.current = form.lines;
    onLinesChange?.();
  });

  useEffect(() => () => timers.current.forEach((timer) => window.clearTimeout(timer)), []);

  const setLines = (lines: EntryFormState["lines"]) => setForm((current) => ({ ...current, lines }));
  const onUpdate = useCallback(
    (row: number, field: LineField, value: string) => setForm((current) => ({ ...current, lines: updateLine(current.lines, row, field, value) })),
    [],
  );

  const focusFirstCell = () => {
    const first = form.lines[0]!;
    grid.focusSel(0, firstEditableEntryCol(first.type, lineAccount(first)));
  };

  const { request, focusAt } = grid;
  const onCellKey = useCallback((event: KeyboardEvent<HTMLInputElement>, row: number, col: number) => {
    const input = event.currentTarget;
    const outcome = gridKey({
      lines: linesRef.current,
      row,
      col,
      key: event.key,
      shift: event.shiftKey,
      shortcut: event.ctrlKey || event.metaKey,
      value: input.value,
      caretStart: input.selectionStart ?? 0,
      caretEnd: input.selectionEnd ?? input.value.length,
    });
    if (outcome.prevent) event.preventDefault();
    if (outcome.toLabel) {
      labelRef.current?.focus();
      labelRef.current?.select();
    }
    if (outcome.lines) {
      const lines = outcome.lines;
      setForm((current) => ({ ...current, lines }));
    }
    if (outcome.focus) {
      if (outcome.lines) request(outcome.focus);
      else focusAt(outcome.focus.row, outcome.focus.col, outcome.focus.mode);
    }
  }, [request, focusAt]);

  const refusal = formRefusal(form, chart);

  const save = () => {
    if (refusal) {
      setMessage(refusal);
      const timer = window.setTimeout(() => setMessage(null), MESSAGE_MS);
      timers.current.push(timer);
      return;
    }
    const result = buildEntryPayload(form, documents);
    if (!result.ok) {
      const { debitCents, creditCents } = result.totals;
      if (result.reason === "label") console.warn("⚠️ Save Failed: Missing Label");
      else if (result.reason === "zero") console.warn("⚠️ Save Failed: Total amounts are 0");
      else console.warn("⚠️ Save Failed: Entry is unbalanced!", debitCents / 100, creditCents / 100);
      return;
    }
    void onSave(result.payload);
  };

  const addNormalLine = () => {
    const lines = addLine(form.lines);
    setLines(lines);
    grid.request({ row: lines.length - 1, col: 0, mode: "select" });
  };

  const removeAt = useCallback(
    (row: number) => {
      const lines = removeLine(linesRef.current, row);
      if (!lines) return;
      setForm((current) => ({ ...current, lines }));
      request({ row: Math.min(row, lines.length - 1), col: 0, mode: "select" });
    },
    [request],
  );


  return (
    <div className="ais-panel vesk-pop-in">
      <EntryFormTop
        date={form.date}
        label={form.label}
        onDate={(date) => setForm((current) => ({ ...current, date }))}
        onLabel={(label) => setForm((current) => ({ ...current, label }))}
        onLabelDone={focusFirstCell}
        dateRef={dateRef}
        labelRef={labelRef}
        labelText={t("entryForm.label")}
        placeholder={t("entryForm.placeholder")}
      />

      <AttachedDocuments documents={documents} onChange={setDocuments} addLabel={t("entryForm.addRef")} />

      <div className="ais-lines-head">
        <span className="ais-caps">{t("entryForm.lines")}</span>
        <span className="ais-hints">
          <kbd>↓</kbd> {t("entryForm.hints.debit")} <kbd>⇧↓</kbd> {t("entryForm.hints.credit")} <kbd>⌫</kbd> {t("entryForm.hints.del")} <kbd>⇧⌫</kbd>{" "}
          {t("entryForm.hints.forceDel")}
        </span>
        <button type="button" className="ais-add-line" onClick={addNormalLine}>
          <Plus size={13} /> {t("entryForm.addLine")}
        </button>
      </div>

      <div className="ais-grid-wrap csb">
        <table className="ais-grid">
          <colgroup>
            <col style={{ width: 40 }} />
            <col style={{ width: "12%" }} />
            <col style={{ width: "12%" }} />
            <col style={{ width: "46%" }} />
            <col style={{ width: "15%" }} />
            <col style={{ width: "15%" }} />
            <col style={{ width: 40 }} />
          </colgroup>
          <thead>
            <tr>
              <th />
              {ENTRY_COLUMN_HEADERS.map((header, col) => (
                <th key={header} className={col >= 3 ? "ais-num" : undefined}>
                  {header}
                </th>
              ))}
              <th />
            </tr>
          </thead>
          <tbody>
            {blockStarts(form.lines.length).map((start) => (
              <GridBlock
                key={start}
                lines={form.lines}
                start={start}
                removable={form.lines.length > 2}
                chart={chart}
                cellRef={grid.sRef}
                onKeyDown={onCellKey}
                onUpdate={onUpdate}
                onRemove={removeAt}
              />
            ))}
          </tbody>
        </table>
      </div>

      <div className="ais-grid-foot">
        <span className="ais-legend">
          <kbd>d</kbd> {t("entryForm.legend.debit")} <kbd>c</kbd> {t("entryForm.legend.credit")} <kbd>+</kbd>
          <kbd>−</kbd> {t("entryForm.legend.sign")}
        </span>
        <BalanceIndicator lines={form.lines} chart={chart} />
      </div>

      <FormActions
        message={message}
        refusal={refusal}
        saving={saving}
        onCancel={onCancel}
        onSave={save}
        cancelLabel={t("entryForm.cancel")}
        saveLabel={t("entryForm.save")}
      />

    </div>
  );
}

// Rows are drawn in blocks: a keystroke makes the elements of its own block's rows, not of all of them.
const BLOCK_ROWS = 20;

const blockStarts = (count: number) => Array.from({ length: Math.ceil(count / BLOCK_ROWS) }, (_, i) => i * BLOCK_ROWS);

type GridBlockProps = Omit<GridRowProps, "line" | "row"> & { lines: readonly EntryFormLine[]; start: number };

const sameBlock = (a: GridBlockProps, b: GridBlockProps) => {
  if (a.start !== b.start || a.removable !== b.removable || a.chart !== b.chart || a.cellRef !== b.cellRef || a.onKeyDown !== b.onKeyDown || a.onUpdate !== b.onUpdate || a.onRemove !== b.onRemove) return false;
  for (let row = a.start; row < a.start + BLOCK_ROWS; row++) if (a.lines[row] !== b.lines[row]) return false;
  return true;
};

const GridBlock = memo(function GridBlock({ lines, start, ...row }: GridBlockProps) {
  return lines.slice(start, start + BLOCK_ROWS).map((line, i) => <GridRow key={start + i} line={line} row={start + i} {...row} />);
}, sameBlock);

interface GridRowProps {
  line: EntryFormLine;
  row: number;
  removable: boolean;
  chart: Chart;
  cellRef: (row: number, col: number) => (element: HTMLInputElement | null) => void;
  onKeyDown: (event: KeyboardEvent<HTMLInputElement>, row: number, col: number) => void;
  onUpdate: (row: number, field: LineField, value: string) => void;
  onRemove: (row: number) => void;
}

/** One line of the grid; redrawn only when its own line changes. */
const GridRow = memo(function GridRow({ line, row, removable, chart, cellRef, onKeyDown, onUpdate, onRemove }: GridRowProps) {
  const { t } = useTranslation("ais");
  const fault = lineFault(line, chart);
  return (
    <>
      <tr className={fault ? "ais-grid-row ais-grid-row-fault" : "ais-grid-row"}>
        <td>{line.type !== "normal" && <span className={`ais-side ais-side-${line.type}`}>{line.type === "debit" ? "D" : "C"}</span>}</td>
        {[0, 1, 2, 3, 4].map((col) => (
          <td key={col}>
            <LineCell line={line} lineIndex={row} col={col} cellRef={cellRef(row, col)} onKeyDown={onKeyDown} onUpdate={onUpdate} />
          </td>
        ))}
        <td>
          {removable && (
            <button type="button" className="ais-remove" aria-label={`Remove line ${row + 1}`} onClick={() => onRemove(row)}>
              <X size={13} />
            </button>
          )}
        </td>
      </tr>
      {fault && (
        // What stops the save, said on the line at fault.
        <tr className="ais-line-fault">
          <td />
          <td colSpan={6}>{refusalText(t, { key: `entryForm.lineFault.${fault}`, line: row + 1, name: lineAccount(line) })}</td>
        </tr>
      )}
    </>
  );
});
