export { saveUiPref, getUiPrefs } from "./uiPrefs";
export { reportKeyringFailure } from "./reportKeyringFailure";
