import { Plus } from "lucide-react";
import { useState } from "react";
import { today } from "../../../kit/dates";
import type { SaleDraft } from "../data/types";
import { SaleLineCell } from "../parts/SaleLineCell";
import { StockIndicator } from "../parts/StockIndicator";
import { emptySaleLine, type SaleFormLine } from "../rules/formLines";
import { canSaveDocument } from "../rules/receiptTotals";
import { buildSaleDraft, validSaleLines } from "../rules/saleTotals";
import { DocumentFormFrame } from "./DocumentFormFrame";

const COLUMNS = [0, 1, 2, 3, 4, 5] as const;

export function SaleForm({ onSave, onCancel }: { onSave: (draft: SaleDraft) => void; onCancel: () => void }) {
  const [date, setDate] = useState(today);
  const [reference, setReference] = useState("");
  const [client, setClient] = useState("");
  const [lines, setLines] = useState<SaleFormLine[]>(() => [emptySaleLine(), emptySaleLine()]);
  const update = (next: SaleFormLine) => setLines((all) => all.map((line) => (line.id === next.id ? next : line)));

  return (
    <DocumentFormFrame
      date={date}
      onDate={setDate}
      reference={reference}
      onReference={setReference}
      referencePlaceholder="VTE-2026-..."
      party={
        <label className="stk-field">
          <span>Client</span>
          <input className="stk-input" placeholder="Client name..." value={client} onChange={(event) => setClient(event.target.value)} />
        </label>
      }
      linesTools={
        <>
          <span className="stk-chips">
            <span>Disc % applies per line</span>
          </span>
          <button type="button" className="stk-ghost" onClick={() => setLines((all) => [...all, emptySaleLine()])}>
            <Plus size={14} aria-hidden /> Add Line
          </button>
        </>
      }
      lines={
        <table className="stk-table stk-lines" style={{ minWidth: 780 }}>
          <colgroup>
            <col style={{ width: 40 }} />
            <col />
            <col style={{ width: 90 }} />
            <col style={{ width: 70 }} />
            <col style={{ width: 110 }} />
            <col style={{ width: 80 }} />
            <col style={{ width: 120 }} />
          </colgroup>
          <thead>
            <tr>
              <th />
              <th>Article</th>
              <th>Qty</th>
              <th>Unit</th>
              <th>Sale Price</th>
              <th>Disc %</th>
              <th className="stk-num">Total</th>
            </tr>
          </thead>
          <tbody>
            {lines.map((line, index) => (
              <tr key={line.id}>
                <td>
                  <span className="stk-out-badge">↑</span>
                </td>
                {COLUMNS.map((column) => (
                  <td key={column}>
                    <SaleLineCell line={line} index={index} column={column} onUpdate={update} />
                  </td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      }
      afterLines={
        <>
          <p className="stk-note">Discount applied on unit sale price per line</p>
          <StockIndicator lines={lines.map((line) => ({ qty: line.qty, unit_price: line.sale_price }))} mode="sale" />
        </>
      }
      saveLabel="Save Sale"
      canSave={canSaveDocument(validSaleLines(lines).length, reference)}
      onSave={() => onSave(buildSaleDraft({ date, reference, client, lines }))}
      onCancel={onCancel}
    />
  );
}
