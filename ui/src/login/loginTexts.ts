// The login window's texts: its own catalogue fragments, and the keyring's notices it shares with
// the main window, in the language the main window stored.
// The login window keeps its layout direction; only its texts follow the language.
import { createPageTexts, pageTextLanguage } from "../shell/i18n/pageTexts";

export const loginTexts = createPageTexts(import.meta.glob(["./i18n/common.*.json", "../shell/prefs/i18n/common.*.json"], { eager: true }));

/** The language the texts are in, for the element that shows them. */
export function textLanguage(): string {
  return pageTextLanguage(loginTexts);
}
