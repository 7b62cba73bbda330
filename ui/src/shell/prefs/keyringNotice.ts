// A write the host's keyring failed (locked, its unlock prompt dismissed) is told to the user
// once per page, not once per preference or tab change.
import { i18n } from "../i18n";
import { toast } from "../toast";

let told = false;

/** The rejection the host gives a write the keyring itself failed. */
export function isKeyringWriteFailure(rejection: unknown): boolean {
  return (
    typeof rejection === "object" &&
    rejection !== null &&
    (rejection as { code?: unknown }).code === "keyring_write_failed"
  );
}

export function reportKeyringFailure(rejection: unknown): void {
  if (told || !isKeyringWriteFailure(rejection)) return;
  told = true;
  toast.error(i18n.t("keyring.saveFailed"));
}
