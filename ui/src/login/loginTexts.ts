// The login window's texts: its own catalogue fragments, and the keyring's notices it shares with
// the main window, in the language the main window stored.
// The login window keeps its layout direction; only its texts follow the language.
import { createPageTexts, usePageTextLanguage } from "../shell/i18n/pageTexts";

export const loginTexts = createPageTexts(import.meta.glob(["./i18n/common.*.json", "../shell/prefs/i18n/common.*.json"], { eager: true }));

/** The language the texts are in, for a component that shows them: it renders again when the
 * main window changes the language. */
export function useTextLanguage(): string {
  return usePageTextLanguage(loginTexts);
}
