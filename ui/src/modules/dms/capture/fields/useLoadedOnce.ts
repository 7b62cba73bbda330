// Loads the company cells the describing form offers (custom fields, tags, correspondents, places)
// the first time a screen needs them.
import { useEffect } from "react";
import { useSetAtom } from "../../../../shell/state/jotai";
import { ensureArchivePlacesAtom, ensureClientsAtom, ensureCustomFieldsAtom, ensureTagNamesAtom } from "../../state/actions";

export function useLoadedOnce() {
  const loaders = [useSetAtom(ensureCustomFieldsAtom), useSetAtom(ensureTagNamesAtom), useSetAtom(ensureClientsAtom), useSetAtom(ensureArchivePlacesAtom)];
  useEffect(() => {
    loaders.forEach((ensure) => ensure().catch(() => undefined));
    // once, on entry
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
}
