// An i18next instance for a window other than the main one: that window's own catalogue
// fragments, in the language the main window stored. Its layout direction stays its own.
import i18next, { type i18n } from "i18next";
import { mergeFragments } from "./catalogues";
import { readStoredLanguage } from "./language";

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
  return texts;
}

/** The language an instance's texts are in, for the element that shows them. */
export function pageTextLanguage(texts: i18n): string {
  return texts.resolvedLanguage ?? "en";
}
