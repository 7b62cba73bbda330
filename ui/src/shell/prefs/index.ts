export { saveUiPref, getUiPrefs } from "./uiPrefs";
