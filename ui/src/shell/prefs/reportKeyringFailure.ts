// The main window tells a write its keyring did not store in the main window's texts.
import { i18n } from "../i18n";
import { tellKeyringFailure } from "./keyringNotice";

export function reportKeyringFailure(rejection: unknown): void {
  tellKeyringFailure(rejection, (key) => i18n.t(key));
}
