export { i18n, changeLanguage } from "./i18n";
export { LANGUAGE_STORAGE_KEY, applyDocumentLanguage, directionOf, readStoredLanguage } from "./language";
export { LANGUAGES, NAMESPACES, mergeFragments } from "./catalogues";
