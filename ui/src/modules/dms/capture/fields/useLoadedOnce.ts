// Loads the company cells the describing form offers (custom fields, tags, correspondents, places)
// the first time a screen needs them.
import { useEffect } from "react";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { loadArchivePlacesAtom, loadClientsAtom, loadCustomFieldsAtom, loadTagNamesAtom } from "../../state/actions";
import { archivePlacesAtom, clientsAtom, customFieldsAtom, tagNamesAtom } from "../../state/dmsAtoms";

export function useLoadedOnce() {
  const loaders = [useSetAtom(loadCustomFieldsAtom), useSetAtom(loadTagNamesAtom), useSetAtom(loadClientsAtom), useSetAtom(loadArchivePlacesAtom)];
  const filled = [useAtomValue(customFieldsAtom).length, useAtomValue(tagNamesAtom).length, useAtomValue(clientsAtom).length, useAtomValue(archivePlacesAtom).length];
  useEffect(() => {
    loaders.forEach((load, i) => {
      if (filled[i] === 0) load().catch(() => undefined);
    });
    // once, on entry
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
}
