import { stockEventTypes } from "../data/stockEventTypes";
import { DEFAULT_TVA_RATE } from "../data/thresholds";
import { emptyReceiptLine, newLineId, type ReceiptFormLine } from "./formLines";
import type { ChargeInput, ReceiptFormValues } from "./receiptTotals";

export type ReceiptFormPatch = Partial<Omit<ReceiptFormValues, "lines" | "charges">>;

export type ReceiptFormAction =
  | { type: "set"; patch: ReceiptFormPatch }
  | { type: "line"; line: ReceiptFormLine }
  | { type: "addLine" }
  | { type: "removeLine"; id: string }
  | { type: "addCharge" }
  | { type: "charge"; charge: ChargeInput }
  | { type: "removeCharge"; id: string };

export function initialReceiptForm(date: string): ReceiptFormValues {
  return {
    date,
    reference: "",
    supplier: null,
    lines: [emptyReceiptLine(), emptyReceiptLine()],
    tvaOn: false,
    tvaRate: DEFAULT_TVA_RATE,
    discountOn: false,
    discountMode: "pct",
    discountVal: "0",
    eventOn: false,
    event: stockEventTypes[0],
    eventPrice: "",
    charges: [],
  };
}

export function receiptFormReducer(state: ReceiptFormValues, action: ReceiptFormAction): ReceiptFormValues {
  switch (action.type) {
    case "set":
      return { ...state, ...action.patch };
    case "line":
      return { ...state, lines: state.lines.map((line) => (line.id === action.line.id ? action.line : line)) };
    case "addLine":
      return { ...state, lines: [...state.lines, emptyReceiptLine()] };
    case "removeLine":
      return { ...state, lines: state.lines.filter((line) => line.id !== action.id) };
    case "addCharge":
      return { ...state, charges: [...state.charges, { id: newLineId(), label: "", amount: "" }] };
    case "charge":
      return { ...state, charges: state.charges.map((charge) => (charge.id === action.charge.id ? action.charge : charge)) };
    case "removeCharge":
      return { ...state, charges: state.charges.filter((charge) => charge.id !== action.id) };
  }
}
