// Puts the library back as it was at start: run on a company change and on "main:refresh",
// so one company's documents, tags or ids never show or travel for another.
import { atom } from "../../../shell/state/jotai";
import { dmsCells, tagCache } from "./dmsAtoms";

export const resetDmsStateAtom = atom(null, (_get, set) => {
  for (const cell of dmsCells) set(cell.atom, cell.initial());
  tagCache.length = 0;
});
