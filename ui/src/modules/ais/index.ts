// The accounting module's public entry: its routes and the resets of its company data.
export { aisRoute } from "./aisRoute";
export { resetEntriesStateAtom } from "./entries/entries.store";
export { resetBooksStateAtom } from "./books/state";
