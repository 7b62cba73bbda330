// The picture-in-picture controller as the library sees it. The viewer window is not wired up
// yet, so it reports itself unavailable and its actions do nothing.
import { useAtomValue } from "../../shell/state/jotai";
import { pipOpenAtom } from "../../modules/dms/state/dmsAtoms";
import type { DmsDocument } from "../../modules/dms/state/types";

export interface PipController {
  available: boolean;
  pipOpen: boolean;
  openPip: (docs: DmsDocument | DmsDocument[]) => Promise<void>;
  togglePip: (docs?: DmsDocument | DmsDocument[]) => Promise<void>;
}

const nothing = async () => undefined;

export function usePipController(): PipController {
  const pipOpen = useAtomValue(pipOpenAtom);
  return { available: false, pipOpen, openPip: nothing, togglePip: nothing };
}
