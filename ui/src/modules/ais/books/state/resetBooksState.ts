// Puts the books back as they were at start: run on a company change and on "main:refresh", so
// one company's figures never show for another and no late answer writes them back.
import { atom } from "../../../../shell/state/jotai";
import { booksCells } from "../../stores/booksCells";
import { invalidateBookRequests } from "../../stores/requests";
import { booksViewCells } from "./booksViewCells";
import { forgetTierLedgerRequests } from "./tierLedger.store";

export const resetBooksStateAtom = atom(null, (_get, set) => {
  invalidateBookRequests();
  forgetTierLedgerRequests();
  for (const cell of [...booksCells, ...booksViewCells]) set(cell.atom, cell.initial());
});
