// The login window's texts: its own catalogue fragments, and the keyring's notices it shares with
// the main window, in the language the main window stored; the window's direction follows it.
import { useEffect } from "react";
import { applyDocumentLanguage } from "../shell/i18n/language";
import { createPageTexts, usePageTextLanguage } from "../shell/i18n/pageTexts";

export const loginTexts = createPageTexts(import.meta.glob(["./i18n/common.*.json", "../shell/prefs/i18n/common.*.json"], { eager: true }));

/** The language the texts are in, for a component that shows them: it renders again when the
 * main window changes the language. */
export function useTextLanguage(): string {
  return usePageTextLanguage(loginTexts);
}

/** Sets the window's `lang` and direction to the texts' language, and draws the tree again when it changes. */
export function useWindowLanguage(): void {
  const language = useTextLanguage();
  useEffect(() => applyDocumentLanguage(language), [language]);
}
