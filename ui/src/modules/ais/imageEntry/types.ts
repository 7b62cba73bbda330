// What the document analysis answers: a proposed purchase entry and the document's description.
import type { Tier, TierType } from "../stores";
import { COLOURS } from "../../../kit/tokens";

export type ExtractionFormula = "@res(ht)" | "@res(tva)" | "@res(ttc)";

export interface ExtractionLine {
  account: string;
  account_name: string;
  side: "debit" | "credit";
  formula: ExtractionFormula;
  amount: number;
  label: string;
}

export interface ExtractionResult {
  confidence: number;
  date: string;
  label: string;
  invoice_ref: string;
  correspondent: Tier;
  correspondent_type: TierType;
  amounts: { ht: number; tva: number; ttc: number; tva_rate: number };
  lines: ExtractionLine[];
}

export type DetectedType = "invoice" | "receipt" | "order" | "unknown";

export interface ImageDocumentMetadata {
  doc_id: string;
  file_name: string;
  detected_type: DetectedType;
  correspondent: Tier;
  correspondent_type: TierType;
  invoice_date: string;
  due_date: string;
  invoice_number: string;
  page_count: number;
}

export const EXTRACTION_FORMULAS: Record<ExtractionFormula, { badge: string; color: string; background: string }> = {
  "@res(ht)": { badge: "HT", color: COLOURS.blue600, background: COLOURS.blue50 },
  "@res(tva)": { badge: "TVA", color: COLOURS.warning, background: COLOURS.amber50 },
  "@res(ttc)": { badge: "TTC", color: COLOURS.green700, background: COLOURS.green50 },
};

export const DETECTED_TYPE_LABELS: Record<DetectedType, string> = {
  invoice: "Facture",
  receipt: "Reçu",
  order: "Bon de commande",
  unknown: "Inconnu",
};

/** The analysis the screen runs: one call describes the document, one proposes the entry. */
export interface DocumentAnalysis {
  fetchDocumentMetadata(docId: string, fileName: string): Promise<ImageDocumentMetadata>;
  runDocumentAnalysis(docId: string): Promise<ExtractionResult>;
}
