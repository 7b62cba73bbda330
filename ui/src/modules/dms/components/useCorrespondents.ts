// The company's correspondents for a menu, with the reason shown when it offers none.
import { useTranslation } from "react-i18next";
import { currentCompanyIdAtom } from "../../../shell/session";
import { useAtomValue } from "../../../shell/state/jotai";
import { failureFor } from "../../../kit/loadable";
import { noCorrespondentsReason } from "../lib/correspondentChoices";
import { clientsAtom, listLoads } from "../state/dmsAtoms";
import type { DmsClient } from "../state/types";

export function useCorrespondents(): { clients: readonly DmsClient[]; note: string | null } {
  const { t } = useTranslation("common");
  const clients = useAtomValue(clientsAtom);
  const load = useAtomValue(listLoads.clients);
  const companyId = useAtomValue(currentCompanyIdAtom);
  const reason = noCorrespondentsReason(load, companyId, clients.length);
  return { clients, note: reason === null ? null : t(`dmsLibrary.correspondents.${reason}`, { error: failureFor(load, companyId) ?? "" }) };
}
