// Whether the document viewer window is shown, as the host last reported it.
import { atom } from "../state/jotai";

export const pipOpenAtom = atom(false);
