// The accounting screens' one export entry: CSV, plain and styled workbooks, the save road.
export { buildCompanyHeader } from "./companyHeader";
export { csvText } from "./csvText";
export { utcDateStamp } from "./dates";
export { ExportButton } from "./ExportButton";
export { exportableShown } from "./exportable";
export { safeFileSegment, safeSheetName, uniqueSheetName } from "./names";
export { buildStyledSheet } from "./styledSheet";
export { localizedName, useLocalizedName } from "./useLocalizedName";
export { exportCsv, exportStyledWorkbook, exportStyledXlsx, exportXlsx } from "./workbook";
export type { CellValue, ExportColumn, ExportCompany, ExportFormat, ExportRow, ExportSheetLayout, PlainRow } from "./types";
