// Generated statements as the server answers them.

export type ReportType = "BILAN" | "TCR" | "G50";

export interface BilanAssetRow {
  num: string;
  label: string;
  brut: number;
  amort: number;
  net: number;
  net_n1: number;
}

export interface BilanLiabilityRow {
  num: string;
  label: string;
  net: number;
  net_n1: number;
}

export interface BilanSection<R> {
  section: string;
  color: string;
  rows: R[];
}

export interface BilanData {
  actif: BilanSection<BilanAssetRow>[];
  passif: BilanSection<BilanLiabilityRow>[];
}

export interface TcrRow {
  num: string;
  label: string;
  montant_n: number;
  montant_n1: number;
}

export interface TcrSection {
  section: string;
  color: string;
  cls: number;
  rows: TcrRow[];
}

export interface G50Row {
  cls: number;
  label: string;
  debit: number;
  credit: number;
}

interface StatementBase {
  id: string;
  fiscal_year: number;
  month?: number | null;
  generated_at: string;
}

export type Statement =
  | (StatementBase & { report_type: "BILAN"; data: BilanData })
  | (StatementBase & { report_type: "TCR"; data: TcrSection[] })
  | (StatementBase & { report_type: "G50"; data: G50Row[] });

export interface StatementSummary {
  id: string;
  report_type: string;
  fiscal_year: number;
  month?: number | null;
  generated_at: string;
}

export function summaryOf({ id, report_type, fiscal_year, month, generated_at }: Statement): StatementSummary {
  return { id, report_type, fiscal_year, month, generated_at };
}
