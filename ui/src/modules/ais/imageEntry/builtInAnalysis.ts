// The built-in analysis: after fixed delays it answers one sample purchase invoice, whatever the
// document. The supplier is invented; its id is a sample id and never reaches the server.
import type { Tier, TierType } from "../stores";
import type { DocumentAnalysis, ExtractionResult, ImageDocumentMetadata } from "./types";
import { COLOURS } from "../../../kit/tokens";

export const METADATA_DELAY_MS = 800;
export const ANALYSIS_DELAY_MS = 1600;

export const SAMPLE_SUPPLIER_TYPE: TierType = {
  id: "tt-002",
  code: "FRS",
  name: "Fournisseur",
  name_ar: "مورد",
  name_en: "Supplier",
  color: COLOURS.sky600,
  default_account: "401",
  is_system: true,
};

export const SAMPLE_SUPPLIER: Tier = {
  id: "t-010",
  ref_code: "001",
  name: "SARL Tafsout Approvisionnement",
  tier_type_id: "tt-002",
  account_num: "401001",
  nif: "000916098765432",
  rc: "16/00-0987654 B 19",
  wilaya: "Alger",
  phone: "023 00 00 42",
  email: "contact@tafsout-appro.example",
  is_active: true,
};

export const SAMPLE_INVOICE_REF = "FAC-2026-0142";

export function sampleMetadata(): ImageDocumentMetadata {
  return {
    doc_id: "doc-mock-001",
    file_name: "facture-tafsout-2026-0142.pdf",
    detected_type: "invoice",
    correspondent: { ...SAMPLE_SUPPLIER },
    correspondent_type: { ...SAMPLE_SUPPLIER_TYPE },
    invoice_date: "2026-05-14",
    due_date: "2026-06-14",
    invoice_number: SAMPLE_INVOICE_REF,
    page_count: 2,
  };
}

export function sampleResult(): ExtractionResult {
  return {
    confidence: 0.94,
    date: "2026-05-14",
    label: `Facture ${SAMPLE_SUPPLIER.name} ${SAMPLE_INVOICE_REF}`,
    invoice_ref: SAMPLE_INVOICE_REF,
    correspondent: { ...SAMPLE_SUPPLIER },
    correspondent_type: { ...SAMPLE_SUPPLIER_TYPE },
    amounts: { ht: 150000, tva: 30000, ttc: 180000, tva_rate: 20 },
    lines: [
      { account: "380", account_name: "Marchandises", side: "debit", formula: "@res(ht)", amount: 150000, label: "Achat marchandises" },
      { account: "4456", account_name: "TVA déductible", side: "debit", formula: "@res(tva)", amount: 30000, label: "TVA déductible 20%" },
      {
        account: "401001",
        account_name: `Fournisseurs — ${SAMPLE_SUPPLIER.name}`,
        side: "credit",
        formula: "@res(ttc)",
        amount: 180000,
        label: "Crédit fournisseur",
      },
    ],
  };
}

const after = <T,>(ms: number, make: () => T) => new Promise<T>((resolve) => setTimeout(() => resolve(make()), ms));

export const builtInAnalysis: DocumentAnalysis = {
  fetchDocumentMetadata: (docId, fileName) =>
    after(METADATA_DELAY_MS, () => {
      const metadata = sampleMetadata();
      return { ...metadata, doc_id: docId || metadata.doc_id, file_name: fileName || metadata.file_name };
    }),
  runDocumentAnalysis: () => after(ANALYSIS_DELAY_MS, sampleResult),
};
