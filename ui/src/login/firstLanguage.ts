// Before the login window's first screen is drawn, its page is marked with the stored language:
// the build writes the screen once per language into the HTML and only the marked one shows, so
// a stored Arabic is right to left from the first paint, before the app's script has run.
import { directionOf, LANGUAGE_STORAGE_KEY } from "../shell/i18n/language";
import { FRAME_TEXTS, type FrameLanguage } from "./frameTexts";

export const FIRST_SCREEN_LANGUAGES = Object.keys(FRAME_TEXTS) as FrameLanguage[];

/**
 * Sets the page's `lang` and `dir` to the stored language when it is one of `directions`; else
 * the page stays as built (English). Run as a plain script in the page's head, it stands alone:
 * all it needs comes as arguments.
 */
export function markStoredLanguage(key: string, directions: Readonly<Record<string, string>>): void {
  let code: string | null;
  try {
    code = localStorage.getItem(key);
  } catch {
    return;
  }
  if (code === null || !Object.hasOwn(directions, code)) return;
  document.documentElement.lang = code;
  document.documentElement.dir = directions[code];
}

/** The page's head script: markStoredLanguage run with this build's key and languages. */
export function firstLanguageScript(): string {
  const directions = Object.fromEntries(FIRST_SCREEN_LANGUAGES.map((code) => [code, directionOf(code)]));
  return `(${markStoredLanguage.toString()})(${JSON.stringify(LANGUAGE_STORAGE_KEY)}, ${JSON.stringify(directions)});\n`;
}

/** The style that shows, of the screens written per language, only the page's language's. */
export function firstScreenSelection(): string {
  const others = FIRST_SCREEN_LANGUAGES.map((code) => `html[lang="${code}"] [data-first-screen]:not([data-first-screen="${code}"])`);
  return `${others.join(",")}{display:none}`;
}
