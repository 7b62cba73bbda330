// The upload page reads workbooks through the library's long-lived document worker.
export { readSheetRows } from "../../lib/documentWorker";
export type { SheetRows } from "../../lib/workbookSheets";
