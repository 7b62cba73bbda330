// The main window's i18next instance: started from the stored language, fed with every
// feature's catalogue fragments.
import i18next from "i18next";
import { initReactI18next } from "react-i18next";
import { mergeFragments } from "./catalogues";
import { applyDocumentLanguage, readStoredLanguage, storeLanguage } from "./language";

const fragments = {
  ...import.meta.glob("/src/**/i18n/common.*.json", { eager: true }),
  ...import.meta.glob("/src/**/i18n/ais.*.json", { eager: true }),
};

const warn = (message: string) => {
  if (import.meta.env.DEV) console.warn(message);
};

export const i18n = i18next.createInstance();

const initialLanguage = readStoredLanguage();
applyDocumentLanguage(initialLanguage);

void i18n.use(initReactI18next).init({
  lng: initialLanguage,
  fallbackLng: "en",
  defaultNS: "common",
  ns: ["common", "ais"],
  resources: mergeFragments(fragments, (key) => warn(`i18n: ${key} is defined by two fragments`)),
  interpolation: { escapeValue: false },
  initAsync: false,
  saveMissing: import.meta.env.DEV,
  missingKeyHandler: (_languages, ns, key) => warn(`i18n: missing key ${ns}:${key}`),
});

/** Switches every text at once, remembers the choice and sets the document's direction. */
export async function changeLanguage(code: string): Promise<void> {
  await i18n.changeLanguage(code);
  storeLanguage(code);
  applyDocumentLanguage(code);
}
