// Fixed tables of the document library.

/** Colour of tags made on the fly, and the default of access profiles and storage places. */
export const DEFAULT_TAG_COLOR = "#6ea8fe";

export const documentTypes = ["invoice", "contract", "bank", "order", "report", "receipt", "tax", "legal"] as const;
export type DocumentType = (typeof documentTypes)[number];

export interface DocumentTypeStyle {
  label: string;
  color: string;
  bg: string;
  dot: string;
}

export const documentTypeStyles: Record<DocumentType, DocumentTypeStyle> = {
  invoice: { label: "Facture", color: "#1d4ed8", bg: "#eff6ff", dot: "#3b82f6" },
  contract: { label: "Contrat", color: "#7c3aed", bg: "#f5f3ff", dot: "#8b5cf6" },
  bank: { label: "Relevé", color: "#065f46", bg: "#ecfdf5", dot: "#10b981" },
  order: { label: "Bon Cmd.", color: "#92400e", bg: "#fffbeb", dot: "#f59e0b" },
  report: { label: "Rapport", color: "#be185d", bg: "#fdf2f8", dot: "#ec4899" },
  receipt: { label: "Quittance", color: "#1e3a5f", bg: "#e0f2fe", dot: "#0284c7" },
  tax: { label: "TVA", color: "#b45309", bg: "#fef9c3", dot: "#d97706" },
  legal: { label: "Juridique", color: "#374151", bg: "#f3f4f6", dot: "#6b7280" },
};

export function isDocumentType(type: string): type is DocumentType {
  return (documentTypes as readonly string[]).includes(type);
}

/** A main tag that is not a known type is shown under its own name in neutral colours. */
export function documentTypeStyle(type: string): DocumentTypeStyle {
  return isDocumentType(type) ? documentTypeStyles[type] : { label: type.trim() || "—", color: "#374151", bg: "#f3f4f6", dot: "#9ca3af" };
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
