// The records of the inventory screens (all built-in samples; nothing comes from the server).

export type CategoryNumber = number;

export interface Article {
  id: string;
  code: string;
  name: string;
  category: CategoryNumber;
  unit: string;
  price: number;
  qty: number;
  price_editable: boolean;
}

export interface Supplier {
  id: string;
  name: string;
  code: string;
}

export interface StockEventType {
  id: string;
  name: string;
  code: string;
}

export type MovementType = "receipt" | "sale" | "adjustment";

export interface StockMovement {
  id: string;
  date: string;
  article_id: string;
  article_name: string;
  type: MovementType;
  qty_in: number;
  qty_out: number;
  running_balance: number;
  reference: string;
  note: string;
}

export interface ReceiptLine {
  article_id: string;
  article_name: string;
  article_code: string;
  qty: number;
  unit: string;
  unit_price: number;
}

export interface StockReceipt {
  id: string;
  date: string;
  reference: string;
  supplier: string;
  status: string;
  total_qty: number;
  total_amount: number;
  lines: ReceiptLine[];
}

export interface SaleLine {
  article_id: string;
  article_name: string;
  qty: number;
  unit: string;
  sale_price: number;
  discount: number;
}

export interface StockSale {
  id: string;
  date: string;
  reference: string;
  client: string;
  status: string;
  total_qty: number;
  total_amount: number;
  lines: SaleLine[];
}

export interface CustomCharge {
  label: string;
  amount: number;
}

export type DiscountMode = "pct" | "amt";

/** What the receipt form hands to its page. */
export interface ReceiptDraft {
  date: string;
  reference: string;
  supplier_id: string | null;
  supplier_name: string | null;
  event_id: string | null;
  event_name: string | null;
  event_price: number;
  tva_rate: number;
  discount_mode: DiscountMode;
  discount_val: number;
  custom_charges: CustomCharge[];
  lines: ReceiptLine[];
  total_qty: number;
  total_amount: number;
}

/** What the sale form hands to its page. */
export interface SaleDraft {
  date: string;
  reference: string;
  client: string;
  lines: SaleLine[];
  total_qty: number;
  total_amount: number;
}
