// The session wrappers the login window uses. They stand in for the main window's shared
// wrappers until those can be imported from here without pulling in main-window modules.
import { invoke, type AuthPayload, type SavedCreds } from "../bridge";

const AUTH_FAILED = "Authentication failed";

/** The stored session after the server's check, or null; never fails. */
export async function bootstrapAuth(): Promise<AuthPayload | null> {
  try {
    return await invoke("bootstrap_auth");
  } catch (error) {
    console.error("Auth bootstrap failed:", error);
    return null;
  }
}

/** Signs in; a rejection becomes an error whose message the form can show. */
export async function signIn(creds: SavedCreds): Promise<AuthPayload> {
  try {
    return await invoke("login", { email: creds.email, password: creds.password });
  } catch (rejection) {
    const message = rejectionMessage(rejection) || AUTH_FAILED;
    console.error("Login error:", message);
    throw new Error(message, { cause: rejection });
  }
}

export async function signOut(): Promise<void> {
  try {
    await invoke("delete_token");
  } catch (error) {
    console.error("Logout failed:", error);
    throw error;
  }
}

export function saveCurrentCompanyId(id: string): Promise<boolean> {
  return invoke("save_current_company_id", { id });
}

function rejectionMessage(rejection: unknown): string {
  if (typeof rejection !== "object" || rejection === null) return "";
  const message = (rejection as { message?: unknown }).message;
  return typeof message === "string" ? message : "";
}
