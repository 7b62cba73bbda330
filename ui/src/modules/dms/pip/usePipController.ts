// Opens, hides or toggles the viewer window on the library's documents. The window counts as
// open only once the host showed it; when packing or storing fails nothing is sent.
import { useCallback } from "react";
import { emit, invoke } from "../../../bridge";
import { clientsAtom, documentsAtom, selectedDocumentAtom } from "../state";
import type { DmsDocument } from "../state/types";
import { API_BASE_URL } from "../../../shell/api";
import { getToken } from "../../../shell/auth";
import { currentCompanyIdAtom } from "../../../shell/session";
import { useAtom, useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { pipOpenAtom } from "../../../shell/window";
import { PIP_LOAD_EVENT, PIP_PREFS_COMPANY, PIP_PREF_KEYS } from "../../../pip/records";
import { buildPipPayload, storedPayload } from "./buildPipPayload";

export const PIP_LOAD_DELAY_MS = 300;

export interface PipController {
  pipOpen: boolean;
  openPip: (doc?: DmsDocument) => Promise<void>;
  hidePip: () => Promise<void>;
  togglePip: (doc?: DmsDocument) => Promise<void>;
}

export function usePipController(): PipController {
  const [pipOpen, setPipOpen] = useAtom(pipOpenAtom);
  const selected = useAtomValue(selectedDocumentAtom);
  const documents = useAtomValue(documentsAtom);
  const clients = useAtomValue(clientsAtom);
  const companyId = useAtomValue(currentCompanyIdAtom);
  const setSelectedDoc = useSetAtom(selectedDocumentAtom);

  const openPip = useCallback(
    async (doc?: DmsDocument) => {
      const shown = doc ?? selected;
      if (doc) setSelectedDoc(doc);
      try {
        const payload = await buildPipPayload(
          { documents, clients, companyId, baseUrl: API_BASE_URL, getToken },
          shown,
        );
        await invoke("save_ui_pref", { companyId: PIP_PREFS_COMPANY, key: PIP_PREF_KEYS.docs, value: storedPayload(payload) });
        await invoke("show_pip_window");
        setPipOpen(true);
        setTimeout(() => void emit(PIP_LOAD_EVENT, payload).catch(() => undefined), PIP_LOAD_DELAY_MS);
      } catch (error) {
        console.error("openPip failed:", error);
      }
    },
    [clients, companyId, documents, selected, setPipOpen, setSelectedDoc],
  );

  const hidePip = useCallback(async () => {
    try {
      await invoke("hide_pip_window");
    } finally {
      setPipOpen(false);
    }
  }, [setPipOpen]);

  const togglePip = useCallback((doc?: DmsDocument) => (pipOpen ? hidePip() : openPip(doc)), [hidePip, openPip, pipOpen]);

  return { pipOpen, openPip, hidePip, togglePip };
}
