// The receipt and sale screens are one design; this is what differs between the two.
import type { ReactNode } from "react";
import type { DocumentKind } from "../data/styles";
import { ACCENT } from "../data/styles";
import type { ReceiptDraft, SaleDraft, StockReceipt, StockSale } from "../data/types";
import { fromNumber, mul, percentOf, sub, toMoney } from "../rules/decimal";
import { ReceiptForm } from "./ReceiptForm";
import { SaleForm } from "./SaleForm";
import { COLOURS } from "../../../kit/tokens";

/** One line of a document as the lists show it. */
export interface ListedLine {
  badge: ReactNode;
  name: string;
  qty: number;
  unit: string;
  /** Shown after the unit (a sale's discount). */
  extra: ReactNode;
  amount: number;
}

export interface DocumentVariant<T, D> {
  kind: DocumentKind;
  title: string;
  /** One document's name in the page's messages: "Receipt", "Sale". */
  documentName: string;
  subtitle: string;
  newLabel: string;
  searchPlaceholder: string;
  countSuffix: string;
  statuses: readonly string[];
  nameColumn: string;
  ledgerAmount: string;
  qtySign: string;
  emptyTitle: string;
  emptyText: string;
  partyOf: (document: T) => string;
  linesOf: (document: T) => ListedLine[];
  /** The saved document, before it goes first into the page's list. */
  fromDraft: (draft: D, id: string) => T;
  Form: (props: { onSave: (draft: D) => void; onCancel: () => void }) => ReactNode;
}

const money = (qty: number, price: number, discount = 0) =>
  toMoney(percentOf(mul(fromNumber(qty), fromNumber(price)), sub(fromNumber(100), fromNumber(discount))));

export const receiptVariant: DocumentVariant<StockReceipt, ReceiptDraft> = {
  kind: "receipt",
  title: "Stock Receipts",
  documentName: "Receipt",
  subtitle: "Incoming stock operations",
  newLabel: "New Receipt",
  searchPlaceholder: "Search by reference or supplier...",
  countSuffix: " receipts",
  statuses: ["all", "draft", "confirmed", "cancelled"],
  nameColumn: "Reference · Supplier",
  ledgerAmount: "Amount",
  qtySign: "+",
  emptyTitle: "No receipts",
  emptyText: "Create your first stock receipt",
  partyOf: (receipt) => receipt.supplier,
  linesOf: (receipt) =>
    receipt.lines.map((line) => ({
      badge: (
        <span className="stk-code" style={{ color: ACCENT.receipt, borderColor: `${ACCENT.receipt}40` }}>
          {line.article_code || "—"}
        </span>
      ),
      name: line.article_name,
      qty: line.qty,
      unit: line.unit,
      extra: null,
      amount: money(line.qty, line.unit_price),
    })),
  fromDraft: (draft, id) => ({ ...draft, id, status: "confirmed", supplier: draft.supplier_name ?? "" }),
  Form: ReceiptForm,
};

export const saleVariant: DocumentVariant<StockSale, SaleDraft> = {
  kind: "sale",
  title: "Stock Sales",
  documentName: "Sale",
  subtitle: "Outgoing stock operations",
  newLabel: "New Sale",
  searchPlaceholder: "Search by reference or client...",
  countSuffix: " sales",
  statuses: ["all", "draft", "confirmed", "delivered", "cancelled"],
  nameColumn: "Reference · Client",
  ledgerAmount: "Net Amount",
  qtySign: "-",
  emptyTitle: "No sales",
  emptyText: "Create your first stock sale",
  partyOf: (sale) => sale.client,
  linesOf: (sale) =>
    sale.lines.map((line) => ({
      badge: <span className="stk-out-badge">↑ OUT</span>,
      name: line.article_name,
      qty: line.qty,
      unit: line.unit,
      extra: line.discount > 0 ? <span style={{ color: COLOURS.warning }}> (-{line.discount}%)</span> : null,
      amount: money(line.qty, line.sale_price, line.discount),
    })),
  fromDraft: (draft, id) => ({ ...draft, id, status: "confirmed" }),
  Form: SaleForm,
};

