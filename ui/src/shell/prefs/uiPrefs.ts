// Page-side access to one company's UI preferences, kept by the host. A write the keyring
// failed is told once; reads that fail give an empty object.
import { invoke, type UiPrefs } from "../../bridge";
import { reportKeyringFailure } from "./reportKeyringFailure";

export async function saveUiPref(companyId: string | null | undefined, key: string, value: unknown): Promise<void> {
  if (!companyId) return;
  try {
    await invoke("save_ui_pref", { companyId, key, value });
  } catch (rejection) {
    reportKeyringFailure(rejection);
  }
}

export async function getUiPrefs(companyId: string | null | undefined): Promise<UiPrefs> {
  if (!companyId) return {};
  try {
    const prefs = await invoke("get_ui_prefs", { companyId });
    return typeof prefs === "object" && prefs !== null && !Array.isArray(prefs) ? prefs : {};
  } catch {
    return {};
  }
}
