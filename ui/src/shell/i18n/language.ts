// The interface language: kept in local storage under "vesk_lang", mirrored on the document
// element as `dir` and `lang`.
export const LANGUAGE_STORAGE_KEY = "vesk_lang";
export const DEFAULT_LANGUAGE = "en";

export function readStoredLanguage(): string {
  try {
    return localStorage.getItem(LANGUAGE_STORAGE_KEY) || DEFAULT_LANGUAGE;
  } catch {
    return DEFAULT_LANGUAGE;
  }
}

export function storeLanguage(code: string): void {
  try {
    localStorage.setItem(LANGUAGE_STORAGE_KEY, code);
  } catch {
    // the choice still applies until the page is reloaded
  }
}

export function directionOf(code: string): "rtl" | "ltr" {
  return code === "ar" ? "rtl" : "ltr";
}

export function applyDocumentLanguage(code: string, root: HTMLElement = document.documentElement): void {
  root.setAttribute("dir", directionOf(code));
  root.setAttribute("lang", code);
}
