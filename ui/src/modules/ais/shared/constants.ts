// Which accounts take a third party, the built-in sample third parties, the entry grid's columns
// and line rules, and the account classes.
import { COLOURS, FONTS } from "../../../kit/tokens";
import type { EntryFormLine, EntryLineType } from "../entries/types";

export type TierKind = "fournisseur" | "client" | "salarie";

const TIER_PREFIXES: readonly { kind: TierKind; prefixes: readonly string[] }[] = [
  { kind: "fournisseur", prefixes: ["401", "403", "404", "408", "409"] },
  { kind: "client", prefixes: ["411", "413", "416", "418", "419"] },
  { kind: "salarie", prefixes: ["421", "425"] },
];

export function tierKindForAccount(account: string | null | undefined): TierKind | null {
  const num = account ?? "";
  if (!num) return null;
  const group = TIER_PREFIXES.find(({ prefixes }) => prefixes.some((prefix) => num.startsWith(prefix)));
  return group?.kind ?? null;
}

export function isTierAccount(account: string | null | undefined): boolean {
  return tierKindForAccount(account) !== null;
}

export interface SampleTier {
  id: string;
  name: string;
  type: TierKind;
  ref: string;
}

function sample(ref: string, name: string, type: TierKind): SampleTier {
  return { id: ref, name, type, ref };
}

/** Stand-ins shown only while the company has no third parties loaded; never sent to the server. */
export const SAMPLE_TIERS: readonly SampleTier[] = [
  sample("C001", "Atlas Négoce", "client"),
  sample("C002", "Sahel Distribution", "client"),
  sample("C003", "Oasis Équipements", "client"),
  sample("C004", "Cèdre Services", "client"),
  sample("C005", "Tassili Commerce", "client"),
  sample("C006", "Hoggar Industries", "client"),
  sample("F001", "Djurdjura Fournitures", "fournisseur"),
  sample("F002", "Medjerda Matériaux", "fournisseur"),
  sample("F003", "Aurès Emballages", "fournisseur"),
  sample("F004", "Chélif Transports", "fournisseur"),
  sample("F005", "Numidia Papeterie", "fournisseur"),
  sample("F006", "Titteri Énergie", "fournisseur"),
  sample("S001", "Karim Benali", "salarie"),
  sample("S002", "Nadia Ferhat", "salarie"),
  sample("S003", "Yacine Mebarki", "salarie"),
  sample("S004", "Samia Ouali", "salarie"),
];

const SAMPLE_TIER_IDS = new Set(SAMPLE_TIERS.map((tier) => tier.id));

export function isSampleTierId(id: string | null | undefined): boolean {
  return !!id && SAMPLE_TIER_IDS.has(id);
}

export function sampleTiersForAccount(account: string | null | undefined): SampleTier[] {
  const kind = tierKindForAccount(account);
  return kind ? SAMPLE_TIERS.filter((tier) => tier.type === kind) : [];
}

export const ACCOUNT_CLASSES: Readonly<Record<string, { l: string; c: string }>> = {
  "1": { l: "Capitaux", c: COLOURS.indigo500 },
  "2": { l: "Immobilisations", c: COLOURS.violet600 },
  "3": { l: "Stocks", c: COLOURS.cyan600 },
  "4": { l: "Tiers", c: COLOURS.warning },
  "5": { l: "Financiers", c: COLOURS.success },
  "6": { l: "Charges", c: COLOURS.danger },
  "7": { l: "Produits", c: COLOURS.blue600 },
};

export const UI_FONT = FONTS.sans;
export const UI_MONO = FONTS.mono;

export const ENTRY_COLUMN_COUNT = 5;
export const ENTRY_COLUMN_FIELDS = ["debit", "credit", "name", "amountDebit", "amountCredit"] as const;
export const ENTRY_COLUMN_HEADERS = ["Debit Acc", "Credit Acc", "Name / Tier", "Debit Amt", "Credit Amt"] as const;
export const ENTRY_COLUMN_PLACEHOLDERS = ["411", "701", "", "0.00", "0.00"] as const;

export type EntryColumnField = (typeof ENTRY_COLUMN_FIELDS)[number];

export function newEntryLine(type: EntryLineType = "normal"): EntryFormLine {
  return { type, debit: "", credit: "", name: "", tier: "", amountDebit: "", amountCredit: "", detail: "" };
}

/** The line's account: its side's, or whichever is set on a line without a side. */
export function lineAccount(line: Pick<EntryFormLine, "type" | "debit" | "credit">): string {
  if (line.type === "debit") return line.debit;
  if (line.type === "credit") return line.credit;
  return line.debit || line.credit;
}

export function isEntryCellEditable(type: EntryLineType, column: number, account: string): boolean {
  if (column === 2) return isTierAccount(account);
  if (type === "debit") return column === 0 || column === 3;
  if (type === "credit") return column === 1 || column === 4;
  return column === 0 || column === 1;
}

export function firstEditableEntryCol(type: EntryLineType, account: string): number {
  for (let column = 0; column < ENTRY_COLUMN_COUNT; column++) {
    if (isEntryCellEditable(type, column, account)) return column;
  }
  return 0;
}

export function mapEntryColForType(column: number, type: EntryLineType): number {
  if (type === "debit") return column === 1 ? 0 : column === 4 ? 3 : column;
  if (type === "credit") return column === 0 ? 1 : column === 3 ? 4 : column;
  return column;
}

export function isEntryLineEmpty(line: EntryFormLine): boolean {
  return !line.debit && !line.credit && !line.amountDebit && !line.amountCredit;
}
