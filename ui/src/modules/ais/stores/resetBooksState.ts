// Puts the books back as they were at start: run on a company change and on "main:refresh", so
// one company's figures never show for another and no late answer writes them back.
import { atom } from "../../../shell/state/jotai";
import { booksCells } from "./booksCells";
import { invalidateBookRequests } from "./requests";
import { forgetTierLedgerRequests } from "./tiers.store";

export const resetBooksStateAtom = atom(null, (_get, set) => {
  invalidateBookRequests();
  forgetTierLedgerRequests();
  for (const cell of booksCells) set(cell.atom, cell.initial());
});
