// Quick entry: a template's lines with typed amounts, the rest computed at once, saved balanced.
import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import type { KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { currentCompanyIdAtom, useKeptDraft } from "../../../shell/session";
import type { KeptDraft } from "../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import type { DmsDocument } from "../../dms";
import { AttachedDocuments } from "../entries/AttachedDocuments";
import { EntryFormTop } from "../entries/EntryFormTop";
import type { CalendarPickerHandle } from "../../../kit/CalendarPicker";
import { FormActions } from "../entries/FormActions";
import { documentRefs } from "../entries/manualLines";
import type { Refusal } from "../entries/manualLines";
import { refusalText } from "../entries/refusalText";
import type { EntryPayload } from "../entries/types";
import { useGridFocus } from "../entries/useGridFocus";
import { fmtFr } from "../shared/aisData";
import { today } from "../../../kit/dates";
import { Button } from "../../../kit/Button";
import { ENTRY_COLUMN_HEADERS } from "../shared/constants";
import { accountsAtom, loadReportsTrialBalanceAtom, reportsTrialBalanceAtom } from "../stores";
import { loadTemplatesAtom, loadVariablesAtom, templatesAtom, variablesAtom } from "../templates/templates.store";
import type { EntryTemplate } from "../templates/types";
import { trialBalanceRows } from "./formula/variables";
import { firstQuickCol, quickKey } from "./quickKeys";
import { createLinesFeed, LinesFeedContext, useLineField } from "./linesFeed";
import { QuickLineCell } from "./QuickLineCell";
import { formulaVariables } from "./formula/evaluate";
import type { FormulaVariables } from "./formula/evaluate";
import { buildQuickEntryPayload, chosenTemplate, computeLineTotals, computeQuickLines, faultRefusal, firstLineFault, linesFromTemplate, quickRefusal, sameButAmounts } from "./quickLines";
import type { QuickEntry, QuickEntryLine } from "./quickLines";
import { TemplateSelector } from "./TemplateSelector";
import "../entries/entries.css";
import "./quick.css";
import "../../../kit/motion.css";
import "../shared/journal.css";

export interface QuickEntryFormProps {
  onSave: (payload: EntryPayload) => void | Promise<void>;
  onCancel: () => void;
  initialDate?: string;
  initialLabel?: string;
  saving?: boolean;
}

export function QuickEntryForm(props: QuickEntryFormProps) {
  const { t } = useTranslation("ais");
  const companyId = useAtomValue(currentCompanyIdAtom);
  const templates = useAtomValue(templatesAtom);
  const loadTemplates = useSetAtom(loadTemplatesAtom);
  const companyVariables = useAtomValue(variablesAtom);
  const loadVariables = useSetAtom(loadVariablesAtom);
  // The chart the grid names the accounts by: a formula naming an account it lacks is refused.
  const accounts = useAtomValue(accountsAtom);
  const variables = useMemo(() => formulaVariables(companyVariables, accounts.map((account) => account.num)), [companyVariables, accounts]);
  const trialBalance = useAtomValue(reportsTrialBalanceAtom);
  const loadTrialBalance = useSetAtom(loadReportsTrialBalanceAtom);
  const [loaded, setLoaded] = useState(false);
  // Taken here rather than in the grid, which waits for the templates: the rebuilt page claims it at once.
  const draft = useKeptDraft<QuickDraft>("journal.quickForm");

  useEffect(() => {
    if (!companyId) return;
    let live = true;
    // The formulas read the company's variables: the form waits for them as for the templates.
    void Promise.all([loadTemplates(companyId), loadVariables(companyId)]).finally(() => live && setLoaded(true));
    return () => {
      live = false;
    };
  }, [companyId, loadTemplates, loadVariables]);

  // The balance functions read the trial balance: load it when nothing has yet.
  useEffect(() => {
    if (companyId && trialBalance === null) void loadTrialBalance({ companyId });
    // Only on opening; a later empty cell is a company reset, followed by a new page.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [companyId]);

  if (!loaded) return <div className="ais-panel">{t("quickForm.loading")}</div>;
  if (templates.length === 0) {
    return (
      <div className="ais-panel ais-quick-empty">
        <p>{t("quickForm.empty")}</p>
        <Button variant="secondary" onClick={props.onCancel}>
          {t("quickForm.goBack")}
        </Button>
      </div>
    );
  }
  return <QuickForm {...props} templates={templates} trialBalance={trialBalance} variables={variables} draft={draft} />;
}

/** What was typed, kept across an expired session. */
interface QuickDraft {
  entry: QuickEntry;
  documents: DmsDocument[];
}

const MESSAGE_MS = 3000;

interface QuickFormData {
  templates: EntryTemplate[];
  trialBalance: unknown;
  variables: FormulaVariables;
  draft: KeptDraft<QuickDraft>;
}

function QuickForm({ onSave, onCancel, initialDate, initialLabel, saving = false, templates, trialBalance, variables, draft }: QuickEntryFormProps & QuickFormData) {
  const { t } = useTranslation("ais");
  const { restored, keep } = draft;
  const [entry, setEntry] = useState<QuickEntry>(() => {
    if (restored) return { ...restored.entry, lines: computeQuickLines(restored.entry.lines, trialBalanceRows(trialBalance), variables) };
    const template = chosenTemplate(templates, "");
    return {
      date: initialDate || today(),
      label: initialLabel ?? "",
      templateId: template?.id ? String(template.id) : "",
      lines: computeQuickLines(linesFromTemplate(template), trialBalanceRows(trialBalance), variables),
    };
  });
  const [inputsFor, setInputsFor] = useState({ trialBalance, variables });
  if (inputsFor.trialBalance !== trialBalance || inputsFor.variables !== variables) {
    // A trial balance or variables that arrive after opening feed the formulas; typed amounts stay.
    setInputsFor({ trialBalance, variables });
    setEntry((current) => ({ ...current, lines: computeQuickLines(current.lines, trialBalanceRows(trialBalance), variables) }));
  }
  const [documents, setDocuments] = useState<DmsDocument[]>(() => restored?.documents ?? []);
  useEffect(() => keep({ entry, documents }), [entry, documents, keep]);
  const [message, setMessage] = useState<Refusal | null>(null);
  const timers = useRef<number[]>([]);
  const labelRef = useRef<HTMLInputElement>(null);
  const dateRef = useRef<CalendarPickerHandle>(null);
  const grid = useGridFocus();
  const rows = useMemo(() => trialBalanceRows(trialBalance), [trialBalance]);

  // The grid's handlers read the lines, rows and variables as last drawn, so its rows keep stable props.
  const drawn = useRef({ lines: entry.lines, rows, variables });
  const [feed] = useState(() => createLinesFeed(entry.lines));
  useLayoutEffect(() => {
    drawn.current = { lines: entry.lines, rows, variables };
    feed.set(entry.lines);
  });

  useEffect(() => () => timers.current.forEach((timer) => window.clearTimeout(timer)), []);

  const setAmount = useCallback(
    (row: number, text: string) =>
      setEntry((current) => ({
        ...current,
        lines: computeQuickLines(
          current.lines.map((line, index) => (index === row ? { ...line, amountInput: text } : line)),
          drawn.current.rows,
          drawn.current.variables,
        ),
      })),
    [],
  );
  const setTier = useCallback(
    (row: number, id: string) =>
      setEntry((current) => ({ ...current, lines: current.lines.map((line, index) => (index === row ? { ...line, tier: id } : line)) })),
    [],
  );

  const chooseTemplate = (id: string) => {
    const lines = computeQuickLines(linesFromTemplate(chosenTemplate(templates, id)), rows, variables);
    setEntry((current) => ({ ...current, templateId: id, label: "", lines }));
    if (lines[0]) grid.request({ row: 0, col: firstQuickCol(lines[0]), mode: "select" });
  };

  const focusFirstCell = () => {
    const first = entry.lines[0];
    if (first) grid.focusSel(0, firstQuickCol(first));
  };

  const { request, focusAt } = grid;
  const onCellKey = useCallback((event: KeyboardEvent<HTMLElement>, row: number, col: number) => {
    // Computed figures are text, not fields: they have no caret.
    const cell = event.currentTarget;
    const field = cell instanceof HTMLInputElement ? cell : null;
    const value = field?.value ?? "";
    const outcome = quickKey({
      lines: drawn.current.lines,
      row,
      col,
      key: event.key,
      shift: event.shiftKey,
      shortcut: event.ctrlKey || event.metaKey,
      value,
      caretStart: field?.selectionStart ?? 0,
      caretEnd: field?.selectionEnd ?? value.length,
    });
    if (outcome.prevent) event.preventDefault();
    if (outcome.toLabel) {
      labelRef.current?.focus();
      labelRef.current?.select();
    }
    if (outcome.amount !== undefined) setAmount(row, outcome.amount);
    if (outcome.focus) {
      if (outcome.amount !== undefined) request(outcome.focus);
      else focusAt(outcome.focus.row, outcome.focus.col, outcome.focus.mode);
    }
  }, [setAmount, request, focusAt]);

  const totals = computeLineTotals(entry.lines);
  const refusal = quickRefusal(entry);
  const atLine = firstLineFault(entry.lines);

  const save = () => {
    if (refusal) {
      setMessage(refusal);
      timers.current.push(window.setTimeout(() => setMessage(null), MESSAGE_MS));
      return;
    }
    const result = buildQuickEntryPayload(entry, templates);
    if (!result.ok) {
      if (result.reason === "empty") console.warn("⚠️ Save Failed: No valid amounts");
      else console.warn("⚠️ Save Failed: Entry is unbalanced!");
      return;
    }
    void onSave({ ...result.payload, dms_refs: documentRefs(documents) });
  };

  return (
    <div className="ais-panel vesk-pop-in">
      <TemplateSelector templates={templates} templateId={entry.templateId} onChangeTemplate={chooseTemplate} />
      <EntryFormTop
        date={entry.date}
        label={entry.label}
        onDate={(date) => setEntry((current) => ({ ...current, date }))}
        onLabel={(label) => setEntry((current) => ({ ...current, label }))}
        onLabelDone={focusFirstCell}
        dateRef={dateRef}
        labelRef={labelRef}
        labelText={t("quickForm.label")}
        placeholder={t("quickForm.placeholder")}
      />

      <AttachedDocuments documents={documents} onChange={setDocuments} addLabel={t("quickForm.addRef")} />

      <div className="ais-lines-head">
        <span className="ais-caps">{t("quickForm.lines")}</span>
        <span className="ais-hints">
          <span className="ais-legend-box" /> {t("quickForm.legend.input")} <span className="ais-legend-box ais-legend-dashed" /> {t("quickForm.legend.calculated")} ƒ
        </span>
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
          </colgroup>
          <thead>
            <tr>
              <th />
              {ENTRY_COLUMN_HEADERS.map((header, col) => (
                <th key={header} className={col >= 3 ? "ais-num" : undefined}>
                  {header}
                </th>
              ))}
            </tr>
          </thead>
          <LinesFeedContext.Provider value={feed}>
            <QuickGridBody lines={entry.lines} templateId={entry.templateId} cellRef={grid.sRef} onKeyDown={onCellKey} onUpdAmount={setAmount} onUpdTier={setTier} />
          </LinesFeedContext.Provider>
        </table>
      </div>
      <div className="ais-grid-foot">
        <span className="ais-caps">{t("quickForm.footer")}</span>
        <span className="ais-quick-totals">
          <span>D {fmtFr(totals.totalDebit)}</span>
          <span>C {fmtFr(totals.totalCredit)}</span>
          {atLine ? (
            // Never "Balanced" while a line stops the save.
            <span className="ais-pill ais-pill-bad">{t("quickForm.lineFault.pill", { line: atLine.row + 1 })}</span>
          ) : totals.balanced ? (
            <span className="ais-pill ais-pill-ok">{t("quickForm.balanced")}</span>
          ) : totals.totalDebit !== 0 || totals.totalCredit !== 0 ? (
            <span className="ais-pill ais-pill-bad">
              {t("quickForm.unbalanced")} {fmtFr(totals.delta)}
            </span>
          ) : null}
        </span>
      </div>
      <FormActions
        message={message}
        refusal={refusal}
        saving={saving}
        onCancel={onCancel}
        onSave={save}
        cancelLabel={t("quickForm.cancel")}
        saveLabel={t("quickForm.save")}
      />
    </div>
  );
}

interface GridHandlers {
  cellRef: (row: number, col: number) => (element: HTMLElement | null) => void;
  onKeyDown: (event: KeyboardEvent<HTMLElement>, row: number, col: number) => void;
  onUpdAmount: (row: number, text: string) => void;
  onUpdTier: (row: number, id: string) => void;
}

const sameHandlers = (a: GridHandlers, b: GridHandlers) =>
  a.cellRef === b.cellRef && a.onKeyDown === b.onKeyDown && a.onUpdAmount === b.onUpdAmount && a.onUpdTier === b.onUpdTier;

// Amount fields read their line from the lines feed: typing an amount redraws neither the body nor its rows.
const QuickGridBody = memo(
  function QuickGridBody({ lines, templateId, ...handlers }: GridHandlers & { lines: readonly QuickEntryLine[]; templateId: string }) {
    return (
      <tbody>
        {lines.map((line, row) => (
          <QuickGridRow key={`${templateId}-${row}`} line={line} row={row} {...handlers} />
        ))}
      </tbody>
    );
  },
  (a, b) => sameHandlers(a, b) && a.templateId === b.templateId && a.lines.length === b.lines.length && a.lines.every((line, i) => sameButAmounts(line, b.lines[i]!)),
);

const QuickGridRow = memo(
  function QuickGridRow({ line, row, cellRef, onKeyDown, onUpdAmount, onUpdTier }: GridHandlers & { line: QuickEntryLine; row: number }) {
    return (
      <>
        <tr>
          <td>
            <span className={`ais-side ais-side-${line.type}`}>{line.type === "debit" ? "D" : "C"}</span>
          </td>
          {[0, 1, 2, 3, 4].map((col) => (
            <td key={col}>
              <QuickLineCell line={line} lineIndex={row} col={col} cellRef={cellRef(row, col)} onKeyDown={onKeyDown} onUpdAmount={onUpdAmount} onUpdTier={onUpdTier} />
            </td>
          ))}
        </tr>
        <QuickFaultRow row={row} />
      </>
    );
  },
  (a, b) => sameHandlers(a, b) && a.row === b.row && sameButAmounts(a.line, b.line),
);

// What stops the save, said on the line at fault; read from the lines feed like the amounts.
function QuickFaultRow({ row }: { row: number }) {
  const { t } = useTranslation("ais");
  const fault = useLineField(row, "fault", undefined);
  if (!fault) return null;
  return (
    <tr className="ais-line-fault">
      <td />
      <td colSpan={5}>{refusalText(t, faultRefusal(row, fault))}</td>
    </tr>
  );
}
