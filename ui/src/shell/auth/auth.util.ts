// The session wrappers: one host command each. Used by the login window too, so this module
// imports nothing but the bridge. No wrapper ever logs a token, a password or an argument.
import { emitTo, invoke, type AuthPayload, type Company, type CompanyAccess, type SignInReply, type User } from "../../bridge";

export function getUser(): Promise<User | null> {
  return invoke("get_user");
}

export function getCompanies(): Promise<Company[] | null> {
  return invoke("get_companies");
}

export function getCurrentCompanyId(): Promise<string | null> {
  return invoke("get_current_company_id");
}

export function getUserAccess(): Promise<CompanyAccess[] | null> {
  return invoke("get_user_access");
}

export function saveCurrentCompanyId(id: string): Promise<boolean> {
  return invoke("save_current_company_id", { id });
}

/** How the stored session's check ended: restored, none to restore, or the server not reached. */
export type SessionCheck = { readonly kind: "restored"; readonly payload: AuthPayload } | { readonly kind: "none" } | { readonly kind: "unreached" };

export async function bootstrapAuth(): Promise<SessionCheck> {
  try {
    const payload = await invoke("bootstrap_auth");
    return payload === null ? { kind: "none" } : { kind: "restored", payload };
  } catch (rejection) {
    console.error("Auth bootstrap failed:", rejection);
    const code = typeof rejection === "object" && rejection !== null ? (rejection as { code?: unknown }).code : undefined;
    return code === "connection_failed" ? { kind: "unreached" } : { kind: "none" };
  }
}

/** The message of a sign-in rejection: the host's own text when it sent one, else the fallback. */
export function signInErrorMessage(rejection: unknown, fallback = "Authentication failed"): string {
  if (typeof rejection === "string" && rejection !== "") return rejection;
  if (typeof rejection === "object" && rejection !== null) {
    const message = (rejection as { message?: unknown }).message;
    if (typeof message === "string" && message !== "") return message;
  }
  return fallback;
}

export async function signIn(creds: { email: string; password: string }): Promise<SignInReply> {
  try {
    return await invoke("login", { email: creds.email, password: creds.password });
  } catch (rejection) {
    const message = signInErrorMessage(rejection);
    console.error("Login error:", message);
    throw new Error(message, { cause: rejection });
  }
}

export async function signOut(): Promise<void> {
  try {
    await invoke("delete_token");
  } catch (rejection) {
    console.error("Logout failed:", rejection);
    throw rejection;
  }
}

/** The rejection of a sign-out whose session ended while the keyring kept the stored token. */
export function isSignOutKept(rejection: unknown): boolean {
  return (
    typeof rejection === "object" &&
    rejection !== null &&
    (rejection as { code?: unknown }).code === "keyring_sign_out_failed"
  );
}

/** Tells the login window, which shows next, that the keyring kept the token of this sign-out. */
export async function reportSignOutKept(rejection: unknown): Promise<void> {
  if (!isSignOutKept(rejection)) return;
  await emitTo("splashscreen", "sign-out:keyring-kept").catch(() => undefined);
}

export async function getToken(): Promise<string | null> {
  try {
    return await invoke("get_token");
  } catch (rejection) {
    console.error("Token retrieval failed:", rejection);
    return null;
  }
}

export async function showSplashWindow(): Promise<void> {
  try {
    await invoke("show_splash_window");
  } catch (rejection) {
    console.error("showSplashWindow failed:", rejection);
  }
}
