// Puts the library back as it was at start: run on a company change and on "main:refresh",
// so one company's documents, tags or ids never show or travel for another. Work still running
// for the company left sees the reset and drops its answer.
import { atom } from "../../../shell/state/jotai";
import { libraryRequests } from "../api/freshness";
import { clearTagCache } from "../api/tagCache";
import { dmsCells } from "./dmsAtoms";
import { clearCardPictures } from "./previewCache";
import { forgetUnsureUploads } from "./upload";

export const resetDmsStateAtom = atom(null, (_get, set) => {
  libraryRequests.reset();
  for (const cell of dmsCells) set(cell.atom, cell.initial());
  clearTagCache();
  clearCardPictures();
  forgetUnsureUploads();
});
