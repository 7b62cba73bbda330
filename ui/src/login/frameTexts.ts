// The texts of the login window's frame, given to it rather than read by it: the build draws the
// frame into the page's HTML, where the window's catalogue is not there, once per language.
import arabic from "./i18n/common.ar.json";
import english from "./i18n/common.en.json";
import french from "./i18n/common.fr.json";

export type FrameTexts = typeof english.login.frame;

export const FRAME_TEXTS = { en: english.login.frame, fr: french.login.frame, ar: arabic.login.frame } satisfies Record<string, FrameTexts>;

export type FrameLanguage = keyof typeof FRAME_TEXTS;
