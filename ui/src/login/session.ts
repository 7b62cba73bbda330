// The session wrappers the login window uses: the shared ones, and a sign-in whose failure the
// window always reports as one plain sentence (the host's own texts are for the logs).
import { invoke, type AuthPayload, type SavedCreds } from "../bridge";

export { bootstrapAuth, saveCurrentCompanyId, signOut } from "../shell/auth";

const AUTH_FAILED = "Authentication failed";

/** Signs in; a rejection becomes an error whose message the form shows. */
export async function signIn(creds: SavedCreds): Promise<AuthPayload> {
  try {
    return await invoke("login", { email: creds.email, password: creds.password });
  } catch (rejection) {
    const message = rejectionMessage(rejection) || AUTH_FAILED;
    console.error("Login error:", message);
    throw new Error(message, { cause: rejection });
  }
}

function rejectionMessage(rejection: unknown): string {
  if (typeof rejection !== "object" || rejection === null) return "";
  const message = (rejection as { message?: unknown }).message;
  return typeof message === "string" ? message : "";
}
