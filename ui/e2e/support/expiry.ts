// An expired session met by a write, as the window shows it, and the login window's part in
// signing in again.
import { expect } from "vitest";
import type { App } from "./app";

const soon = { timeout: 20_000 };

/** The next request of `method` to `path` is answered 401. */
export async function expireOnNext(app: App, method: string, path: string): Promise<void> {
  await fetch(`${app.sandbox.url}/__sandbox/scenario`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ fail_next: { method, path, status: 401 } }),
  });
}

/** The window says the session expired; its button leads to the login window. */
export async function followExpiryNotice(app: App): Promise<void> {
  const notice = app.page.getByRole("alert").filter({ hasText: "Session expired — sign in again" });
  await notice.waitFor(soon);
  await notice.getByRole("button", { name: "Sign in" }).click();
  await expect.poll(() => app.host.windows.splashscreen.visible, soon).toBe(true);
}

/** The login window's part: a new session stored, then the main window shown again. */
export async function signInAgain(app: App, user: { email: string; password: string }, companyId: string): Promise<void> {
  await app.host.signIn(user.email, user.password, companyId);
  await app.host.handle("splashscreen", "show_main_window", {});
  await app.page.getByText("Session expired — sign in again").waitFor({ state: "detached", ...soon });
}

/** What the page's storage and the host's store hold, to show a draft was kept in memory only. */
export async function storedAnywhere(app: App): Promise<string> {
  const page = await app.page.evaluate(() => JSON.stringify({ ...localStorage }) + JSON.stringify({ ...sessionStorage }));
  return page + JSON.stringify(app.host.store.entries());
}
