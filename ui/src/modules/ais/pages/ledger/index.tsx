export { default } from "../../books/ledger/LedgerPage";
