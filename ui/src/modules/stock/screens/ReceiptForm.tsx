import { Plus } from "lucide-react";
import { useReducer, type KeyboardEvent } from "react";
import { today } from "../../../kit/dates";
import type { ReceiptDraft } from "../data/types";
import { StockIndicator } from "../parts/StockIndicator";
import { SupplierPicker } from "../parts/SupplierPicker";
import { initialReceiptForm, receiptFormReducer } from "../rules/receiptFormState";
import { buildReceiptDraft, buildReceiptReference, canSaveDocument, receiptTotals, validReceiptLines } from "../rules/receiptTotals";
import { DocumentFormFrame } from "./DocumentFormFrame";
import { ReceiptLineRow } from "./ReceiptLineRow";
import { ReceiptOptions } from "./ReceiptOptions";

export function ReceiptForm({ onSave, onCancel }: { onSave: (draft: ReceiptDraft) => void; onCancel: () => void }) {
  const [form, dispatch] = useReducer(receiptFormReducer, undefined, () => initialReceiptForm(today()));
  const valid = validReceiptLines(form.lines);

  const onReferenceKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "CapsLock") return;
    event.preventDefault();
    dispatch({ type: "set", patch: { reference: buildReceiptReference(form.date, form.supplier, form.lines, new Date()) } });
  };

  return (
    <DocumentFormFrame
      date={form.date}
      onDate={(date) => dispatch({ type: "set", patch: { date } })}
      reference={form.reference}
      onReference={(reference) => dispatch({ type: "set", patch: { reference } })}
      referencePlaceholder="BON-2026-… or CapsLock"
      referenceHint="CapsLock = auto-fill"
      onReferenceKey={onReferenceKey}
      party={
        <div className="stk-field">
          <span>Supplier</span>
          <SupplierPicker value={form.supplier?.id ?? null} onChange={(supplier) => dispatch({ type: "set", patch: { supplier } })} />
        </div>
      }
      linesTools={
        <>
          <span className="stk-chips">
            <span>
              <b>code</b> → auto-fill
            </span>
            <span>
              <b>name</b> → search
            </span>
            <span>
              <b>CapsLock</b> → reset price
            </span>
          </span>
          <button type="button" className="stk-ghost" onClick={() => dispatch({ type: "addLine" })}>
            <Plus size={14} aria-hidden /> Add Line
          </button>
        </>
      }
      lines={
        <table className="stk-table stk-lines" style={{ minWidth: 700 }}>
          <colgroup>
            <col style={{ width: 34 }} />
            <col style={{ width: 110 }} />
            <col />
            <col style={{ width: 130 }} />
            <col style={{ width: 130 }} />
            <col style={{ width: 130 }} />
            <col style={{ width: 34 }} />
          </colgroup>
          <thead>
            <tr>
              <th />
              <th>Code</th>
              <th>Article</th>
              <th>Qty / Unit</th>
              <th>Unit Price</th>
              <th className="stk-num">Total</th>
              <th />
            </tr>
          </thead>
          <tbody>
            {form.lines.map((line, index) => (
              <ReceiptLineRow key={line.id} line={line} index={index} removable={form.lines.length > 2} dispatch={dispatch} />
            ))}
          </tbody>
        </table>
      }
      afterLines={
        <>
          <StockIndicator lines={form.lines} mode="receipt" />
          <ReceiptOptions form={form} totals={receiptTotals(form)} dispatch={dispatch} />
        </>
      }
      saveLabel="Save Receipt"
      canSave={canSaveDocument(valid.length, form.reference)}
      onSave={() => onSave(buildReceiptDraft(form))}
      onCancel={onCancel}
    />
  );
}
