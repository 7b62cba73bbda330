// The viewer window's texts: its own catalogue fragments in the language the main window stored.
import { createPageTexts, pageTextLanguage } from "../../shell/i18n/pageTexts";

export const pipTexts = createPageTexts(import.meta.glob("../i18n/common.*.json", { eager: true }));

/** The language the texts are in, for the element that shows them. */
export const pipTextLanguage = () => pageTextLanguage(pipTexts);
