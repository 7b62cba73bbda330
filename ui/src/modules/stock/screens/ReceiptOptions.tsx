import type { Dispatch } from "react";
import { fmt } from "../../../kit/money";
import { AmountInput } from "../parts/AmountInput";
import { EventPicker } from "../parts/EventPicker";
import { sign, toMoney, type Decimal } from "../rules/decimal";
import { readStockAmount } from "../rules/numberReaders";
import type { ReceiptFormAction, ReceiptFormPatch } from "../rules/receiptFormState";
import type { ReceiptFormValues, ReceiptTotals } from "../rules/receiptTotals";

/** "+ 190.00 DA", or "—" while not above 0. */
function signedAmount(prefix: string, value: Decimal): string {
  return sign(value) > 0 ? `${prefix}${fmt(toMoney(value))} DA` : "—";
}

interface Props {
  form: ReceiptFormValues;
  totals: ReceiptTotals;
  dispatch: Dispatch<ReceiptFormAction>;
}

export function ReceiptOptions({ form, totals, dispatch }: Props) {
  const set = (patch: ReceiptFormPatch) => dispatch({ type: "set", patch });
  const toggleMode = () => set({ discountMode: form.discountMode === "pct" ? "amt" : "pct" });
  const off = <em className="stk-off">off</em>;
  return (
    <div className="stk-card stk-options">
      <div className="stk-options-head">
        <h3>Options</h3>
        <span>
          Subtotal <strong className="stk-mono">{sign(totals.subtotal) > 0 ? `${fmt(toMoney(totals.subtotal))} DA` : "—"}</strong>
        </span>
      </div>
      <div className="stk-option">
        <label>
          <input type="checkbox" checked={form.tvaOn} onChange={(event) => set({ tvaOn: event.target.checked })} /> TVA
        </label>
        <span className="stk-option-inputs">
          {form.tvaOn ? (
            <>
              <AmountInput aria-label="TVA rate" value={form.tvaRate} onChange={(tvaRate) => set({ tvaRate })} /> %
            </>
          ) : (
            off
          )}
        </span>
        <span className="stk-option-amount">{signedAmount("+ ", totals.tva)}</span>
      </div>
      <div className="stk-option">
        <label>
          <input type="checkbox" checked={form.discountOn} onChange={(event) => set({ discountOn: event.target.checked })} /> Discount
        </label>
        <span className="stk-option-inputs">
          {form.discountOn ? (
            <>
              <AmountInput
                aria-label="Discount value"
                value={form.discountVal}
                onChange={(discountVal) => set({ discountVal })}
                onKeyDown={(event) => {
                  if (event.key === "CapsLock") toggleMode();
                }}
              />
              <button type="button" className="stk-ghost" title="CapsLock or click to toggle % / DA" onClick={toggleMode}>
                {form.discountMode === "pct" ? "%" : "DA"}
              </button>
            </>
          ) : (
            off
          )}
        </span>
        <span className="stk-option-amount">{signedAmount("− ", totals.discount)}</span>
      </div>
      <div className="stk-option">
        <label>
          <input type="checkbox" checked={form.eventOn} onChange={(event) => set({ eventOn: event.target.checked })} /> Event
        </label>
        <span className="stk-option-inputs">
          {form.eventOn ? (
            <>
              <EventPicker value={form.event.id} onChange={(event) => set({ event })} />
              <AmountInput aria-label="Event price" value={form.eventPrice} onChange={(eventPrice) => set({ eventPrice })} /> DA
            </>
          ) : (
            off
          )}
        </span>
        <span className="stk-option-amount">{signedAmount("+ ", totals.event)}</span>
      </div>
      {form.charges.map((charge, index) => (
        <div key={charge.id} className="stk-option">
          <input
            className="stk-input"
            placeholder="Charge name"
            aria-label={`Charge name ${index + 1}`}
            value={charge.label}
            onChange={(event) => dispatch({ type: "charge", charge: { ...charge, label: event.target.value } })}
          />
          <span className="stk-option-inputs">
            <AmountInput
              aria-label={`Charge amount ${index + 1}`}
              value={charge.amount}
              onChange={(amount) => dispatch({ type: "charge", charge: { ...charge, amount } })}
            />{" "}
            DA
          </span>
          <span className="stk-option-amount">
            {signedAmount("+ ", readStockAmount(charge.amount))}
            <button
              type="button"
              className="stk-remove"
              aria-label={`Remove charge ${index + 1}`}
              onClick={() => dispatch({ type: "removeCharge", id: charge.id })}
            >
              ×
            </button>
          </span>
        </div>
      ))}
      <div className="stk-option">
        <span>Add:</span>
        <button type="button" className="stk-ghost" onClick={() => dispatch({ type: "addCharge" })}>
          + Custom Charge
        </button>
      </div>
      <div className="stk-summary">
        <span className="stk-tags">
          {form.tvaOn && sign(readStockAmount(form.tvaRate)) > 0 && <span>+TVA {form.tvaRate}%</span>}
          {form.discountOn && sign(totals.discount) > 0 && (
            <span>−Disc {form.discountMode === "pct" ? `${form.discountVal}%` : `${fmt(toMoney(totals.discount))} DA`}</span>
          )}
          {sign(totals.event) > 0 && <span>+Event</span>}
          {sign(totals.charges) > 0 && <span>+Custom</span>}
        </span>
        <span className="stk-grand-total">
          Total <strong className="stk-mono">{fmt(toMoney(totals.total))} DA</strong>
        </span>
      </div>
    </div>
  );
}
