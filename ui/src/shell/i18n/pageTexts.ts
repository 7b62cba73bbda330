// An i18next instance for a window other than the main one: that window's own catalogue
// fragments, in the language the main window stored, following it when the main window changes
// it (every window shares the store, and another window's change arrives as a storage event).
// Its layout direction stays its own.
import i18next, { type i18n } from "i18next";
import { useSyncExternalStore } from "react";
import { mergeFragments } from "./catalogues";
import { LANGUAGE_STORAGE_KEY, readStoredLanguage } from "./language";

export function createPageTexts(fragments: Record<string, unknown>): i18n {
  const texts = i18next.createInstance();
  void texts.init({
    lng: readStoredLanguage(),
    fallbackLng: "en",
    defaultNS: "common",
    ns: ["common"],
    resources: mergeFragments(fragments),
    interpolation: { escapeValue: false },
    initAsync: false,
  });
  window.addEventListener("storage", (event) => {
    // A null key: the whole store was cleared.
    if (event.key !== LANGUAGE_STORAGE_KEY && event.key !== null) return;
    const stored = readStoredLanguage();
    if (stored !== texts.language) void texts.changeLanguage(stored);
  });
  return texts;
}

/** The language an instance's texts are in, for the element that shows them. */
export function pageTextLanguage(texts: i18n): string {
  return texts.resolvedLanguage ?? "en";
}

/** The language an instance's texts are in, for a component that shows them: it renders again
 * when the language changes. */
export function usePageTextLanguage(texts: i18n): string {
  return useSyncExternalStore(
    (changed) => {
      texts.on("languageChanged", changed);
      return () => texts.off("languageChanged", changed);
    },
    () => pageTextLanguage(texts),
  );
}
