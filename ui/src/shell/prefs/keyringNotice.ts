// A write the host's keyring failed (locked, its unlock prompt dismissed), or kept in memory for
// the rest of the run once an unlock was refused, is told to the user once per page, not once
// per preference or tab change. Each window tells it in its own texts.
import { toast } from "../toast";

// The host's rejection codes for such writes, with the text each is told with.
const NOTICES: Readonly<Record<string, string>> = {
  keyring_write_failed: "keyring.saveFailed",
  keyring_kept_in_memory: "keyring.keptInMemory",
};

let told = false;

/** The text key telling of a rejection the host gives a write the keyring did not store; null for any other. */
export function keyringNoticeKey(rejection: unknown): string | null {
  if (typeof rejection !== "object" || rejection === null) return null;
  const code = (rejection as { code?: unknown }).code;
  return typeof code === "string" && Object.hasOwn(NOTICES, code) ? NOTICES[code] : null;
}

export function tellKeyringFailure(rejection: unknown, translate: (key: string) => string): void {
  const key = keyringNoticeKey(rejection);
  if (told || key === null) return;
  told = true;
  toast.error(translate(key));
}
