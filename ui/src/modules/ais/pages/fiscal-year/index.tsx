export { default } from "../../books/fiscalYears/FiscalYearPage";
