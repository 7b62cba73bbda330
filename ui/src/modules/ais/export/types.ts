// The export records the accounting screens hand to the export functions.

/** The company fields the export headers read; each one is left out when empty. */
export interface ExportCompany {
  name?: string | null;
  nif?: string | null;
  nis?: string | null;
  rc?: string | null;
  address?: string | null;
  wilaya?: string | null;
}

export type CellValue = string | number | boolean | null | undefined;

/** One row of a plain export: column title → value. */
export type PlainRow = Record<string, CellValue>;

export interface ExportColumn {
  header: string;
  width: number;
  align: "left" | "right" | string;
  isNum?: boolean;
}

export type ExportRowType = "company" | "title" | "period" | "blank" | "colHead" | "section" | "subhead" | "total" | "data";

export interface ExportRow {
  values: CellValue[];
  type: ExportRowType | string;
  sectionColor?: string;
}

export interface ExportSheetLayout {
  sheetName?: string;
  company?: ExportCompany | null;
  reportLabel: string;
  period?: string;
  columns: ExportColumn[];
  rows: ExportRow[];
}

export type ExportFormat = "xlsx" | "csv";
