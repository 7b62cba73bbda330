// The limits an upload is checked against before it is sent: the server's, told with the
// library's storage figures, and the library settings' own maximum.
import { atom } from "../../../shell/state/jotai";
import { serverLimitOf, type UploadLimits } from "../api/uploadRules";
import { loadStorageStatsAtom } from "./actions";
import { storageStatsAtom } from "./dmsAtoms";
import { dmsSettingsAtom } from "./settings.store";

export const uploadLimitsAtom = atom(
  (get): UploadLimits => ({ serverMaxBytes: serverLimitOf(get(storageStatsAtom)), pageMaxMb: get(dmsSettingsAtom).maxSizeMb }),
);

/** The limits, with the server's read first when the figures are not loaded; a failed read
 * leaves the settings' maximum alone in force, and the server still refuses with 413. */
export const ensureUploadLimitsAtom = atom(null, async (get, set): Promise<UploadLimits> => {
  if (get(storageStatsAtom) === null) await set(loadStorageStatsAtom).catch((error: unknown) => console.error("loadStorageStats:", error));
  return get(uploadLimitsAtom);
});
