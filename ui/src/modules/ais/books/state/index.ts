export * from "./booksViewCells";
export { loadTierLedgerAtom } from "./tierLedger.store";
export { loadTierBalancesAtom } from "./tierBalances.store";
export { resetBooksStateAtom } from "./resetBooksState";
