// Fixed tables of the document library.
import { COLOURS } from "../../../kit/tokens";

/** Colour of tags made on the fly, and the default of access profiles and storage places. */
export const DEFAULT_TAG_COLOR = COLOURS.tagDefault;

export const documentTypes = ["invoice", "contract", "bank", "order", "report", "receipt", "tax", "legal"] as const;
export type DocumentType = (typeof documentTypes)[number];

export interface DocumentTypeStyle {
  label: string;
  color: string;
  bg: string;
  dot: string;
}

export const documentTypeStyles: Record<DocumentType, DocumentTypeStyle> = {
  invoice: { label: "Facture", color: COLOURS.blue700, bg: COLOURS.blue50, dot: COLOURS.blue500 },
  contract: { label: "Contrat", color: COLOURS.violet600, bg: COLOURS.violet50, dot: COLOURS.violet500 },
  bank: { label: "Relevé", color: COLOURS.emerald800, bg: COLOURS.emerald50, dot: COLOURS.emerald500 },
  order: { label: "Bon Cmd.", color: COLOURS.amber800, bg: COLOURS.amber50, dot: COLOURS.amber500 },
  report: { label: "Rapport", color: COLOURS.pink700, bg: COLOURS.pink50, dot: COLOURS.pink500 },
  receipt: { label: "Quittance", color: "#1e3a5f", bg: COLOURS.sky100, dot: COLOURS.sky600 },
  tax: { label: "TVA", color: COLOURS.amber700, bg: COLOURS.yellow100, dot: COLOURS.warning },
  legal: { label: "Juridique", color: COLOURS.grey700, bg: COLOURS.grey100, dot: COLOURS.muted },
};

export function isDocumentType(type: string): type is DocumentType {
  return (documentTypes as readonly string[]).includes(type);
}

/** A main tag that is not a known type is shown under its own name in neutral colours. */
export function documentTypeStyle(type: string): DocumentTypeStyle {
  return isDocumentType(type) ? documentTypeStyles[type] : { label: type.trim() || "—", color: COLOURS.grey700, bg: COLOURS.grey100, dot: COLOURS.faint };
}

export interface SuggestedField {
  key: string;
  name: string;
  type: string;
}

export const defaultCustomFields: readonly SuggestedField[] = [
  { key: "ref", name: "Reference", type: "text" },
  { key: "amount", name: "Amount", type: "number" },
  { key: "currency", name: "Currency", type: "select" },
  { key: "approved", name: "Approved", type: "boolean" },
  { key: "contract_number", name: "Contract Number", type: "text" },
  { key: "due_date", name: "Due Date", type: "date" },
  { key: "vat", name: "VAT", type: "number" },
  { key: "notes", name: "Notes", type: "textarea" },
  { key: "department", name: "Department", type: "text" },
  { key: "project_code", name: "Project Code", type: "text" },
];
