// The login window's i18next instance: its own catalogue fragments in the language the main
// window stored. The login window keeps its layout direction; only its texts follow the language.
import i18next from "i18next";
import { mergeFragments } from "../shell/i18n/catalogues";
import { readStoredLanguage } from "../shell/i18n/language";

const fragments = import.meta.glob("./i18n/common.*.json", { eager: true });

export const loginTexts = i18next.createInstance();

void loginTexts.init({
  lng: readStoredLanguage(),
  fallbackLng: "en",
  defaultNS: "common",
  ns: ["common"],
  resources: mergeFragments(fragments),
  interpolation: { escapeValue: false },
  initAsync: false,
});

/** The language the texts are in, for the element that shows them. */
export function textLanguage(): string {
  return loginTexts.resolvedLanguage ?? "en";
}
