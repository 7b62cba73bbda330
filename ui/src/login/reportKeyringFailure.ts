// The login window tells a write its keyring did not store as the main window does, in its own texts.
import { tellKeyringFailure } from "../shell/prefs/keyringNotice";
import { loginTexts } from "./loginTexts";

export function reportKeyringFailure(rejection: unknown): void {
  tellKeyringFailure(rejection, (key) => loginTexts.t(key));
}
