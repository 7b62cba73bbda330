// The accounting screens' shared data: entry-type presets, font stacks, the account-class colours
// and the French amount format.
import { CircleDollarSign, FileText, Receipt, ShoppingCart, TrendingUp, Wallet } from "lucide-react";
import type { LucideIcon } from "lucide-react";
import { COLOURS, FONTS } from "../../../kit/tokens";

export const FONT = FONTS.display;
export const MONO = FONTS.monoLight;
export const SANS_STACK = FONTS.sans;
export const MONO_STACK = FONTS.mono;

export type RequiredDetail = "customer" | "supplier" | "stock";

export interface EntryTypeAccount {
  debit: string;
  credit: string;
  name: string;
  requiresDetail?: RequiredDetail;
}

export interface EntryTypeInfo {
  id: string;
  name: string;
  icon: LucideIcon;
  color: string;
}

export interface EntryTypePreset extends EntryTypeInfo {
  accounts: EntryTypeAccount[];
}

export const ENTRY_TYPES: readonly EntryTypePreset[] = [
  {
    id: "sell",
    name: "Sell",
    icon: TrendingUp,
    color: COLOURS.success,
    accounts: [
      { debit: "411", credit: "", name: "Customers", requiresDetail: "customer" },
      { debit: "", credit: "701", name: "Sales Revenue" },
    ],
  },
  {
    id: "buy",
    name: "Buy",
    icon: ShoppingCart,
    color: COLOURS.warning,
    accounts: [
      { debit: "601", credit: "", name: "Purchases", requiresDetail: "stock" },
      { debit: "", credit: "401", name: "Suppliers", requiresDetail: "supplier" },
    ],
  },
  {
    id: "vat_buy",
    name: "VAT Buy",
    icon: Receipt,
    color: COLOURS.amber700,
    accounts: [
      { debit: "601", credit: "", name: "Purchases", requiresDetail: "stock" },
      { debit: "445", credit: "", name: "VAT Deductible" },
      { debit: "", credit: "401", name: "Suppliers", requiresDetail: "supplier" },
    ],
  },
  {
    id: "vat_sell",
    name: "VAT Sell",
    icon: CircleDollarSign,
    color: COLOURS.emerald700,
    accounts: [
      { debit: "411", credit: "", name: "Customers", requiresDetail: "customer" },
      { debit: "", credit: "701", name: "Sales Revenue" },
      { debit: "", credit: "445", name: "VAT Collected" },
    ],
  },
  {
    id: "payment",
    name: "Payment",
    icon: Wallet,
    color: COLOURS.danger,
    accounts: [
      { debit: "401", credit: "", name: "Suppliers", requiresDetail: "supplier" },
      { debit: "", credit: "512", name: "Bank" },
    ],
  },
];

export interface SampleEntryLine {
  debit: string;
  credit: string;
  name: string;
  amountDebit: number;
  amountCredit: number;
  detail: string;
}

export interface SampleEntry {
  id: number;
  type: string;
  date: string;
  label: string;
  lines: SampleEntryLine[];
}

export const SAMPLE_ENTRIES: readonly SampleEntry[] = [
  {
    id: 1,
    type: "sell",
    date: "2026-03-02",
    label: "Vente comptoir",
    lines: [
      { debit: "411", credit: "", name: "Clients", amountDebit: 1190, amountCredit: 0, detail: "C001" },
      { debit: "", credit: "701", name: "Ventes", amountDebit: 0, amountCredit: 1000, detail: "" },
      { debit: "", credit: "4457", name: "TVA collectée", amountDebit: 0, amountCredit: 190, detail: "" },
    ],
  },
  {
    id: 2,
    type: "buy",
    date: "2026-03-09",
    label: "Achat fournitures",
    lines: [
      { debit: "601", credit: "", name: "Achats", amountDebit: 800, amountCredit: 0, detail: "" },
      { debit: "4456", credit: "", name: "TVA déductible", amountDebit: 152, amountCredit: 0, detail: "" },
      { debit: "", credit: "401", name: "Fournisseurs", amountDebit: 0, amountCredit: 952, detail: "F001" },
    ],
  },
  {
    id: 3,
    type: "payment",
    date: "2026-03-16",
    label: "Règlement fournisseur",
    lines: [
      { debit: "401", credit: "", name: "Fournisseurs", amountDebit: 952, amountCredit: 0, detail: "F001" },
      { debit: "", credit: "512", name: "Banque", amountDebit: 0, amountCredit: 952, detail: "" },
    ],
  },
];

export const ACCOUNT_CLASS_COLORS: Readonly<Record<string, { c: string; l: string }>> = {
  "1": { c: COLOURS.indigo500, l: "Comptes de capitaux" },
  "2": { c: COLOURS.violet500, l: "Comptes d'immobilisations" },
  "3": { c: COLOURS.pink500, l: "Comptes de stocks" },
  "4": { c: COLOURS.amber500, l: "Comptes de tiers" },
  "5": { c: COLOURS.sky500, l: "Comptes financiers" },
  "6": { c: COLOURS.red500, l: "Comptes de charges" },
  "7": { c: COLOURS.success, l: "Comptes de produits" },
};

const GREY = COLOURS.muted;

export function getTypeInfo(id: string): EntryTypeInfo {
  const preset = ENTRY_TYPES.find((type) => type.id === id);
  if (preset) return { id: preset.id, name: preset.name, icon: preset.icon, color: preset.color };
  return { id, name: id, icon: FileText, color: GREY };
}

export function accountClassColor(accountNumber: string | null | undefined): string {
  const first = (accountNumber ?? "").charAt(0);
  return ACCOUNT_CLASS_COLORS[first]?.c ?? GREY;
}

const FR_DZ_AMOUNT = new Intl.NumberFormat("fr-DZ", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

/** An amount in the French (Algeria) format with two decimals: 1 200,00. */
export function fmtFr(value: number): string {
  return FR_DZ_AMOUNT.format(value);
}
