// The texts of the login window's frame, given to it rather than read by it: the build draws the
// frame into the page's HTML, where the window's catalogue is not there, with the English ones.
import english from "./i18n/common.en.json";

export type FrameTexts = typeof english.login.frame;

export const ENGLISH_FRAME_TEXTS: FrameTexts = english.login.frame;
