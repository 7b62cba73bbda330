// A sign-out whose token the keyring kept, through both pages: the main window's user menu signs
// out, and the login window it hands over to says the token is cleared at the next start.
import { afterEach, expect, it } from "vitest";
import { frameSeed } from "./frame.session";
import { startApp, type App } from "./support/app";

const slow = { timeout: 15_000 };
let app: App;
afterEach(async () => {
  await app?.close();
});

it("shows on the login window that the keyring kept the token of the main window's sign-out", async () => {
  app = await startApp({ seed: frameSeed(), path: "/ais" });
  const login = await app.openWindow("splashscreen.html");
  // The seed's token is unknown to the server, so the login window shows its form.
  await login.getByRole("heading", { name: "Sign In" }).waitFor(slow);
  expect(await login.getByRole("status").count()).toBe(0);
  app.host.inject("delete_token", { reject: { code: "keyring_sign_out_failed", message: "kept" }, times: 1 });

  await app.page.getByRole("button", { name: /comptable@vesk\.dz/ }).click(slow);
  await app.page.getByRole("menuitem", { name: "Sign out" }).click();
  await expect.poll(() => app.host.windows.splashscreen.visible, slow).toBe(true);
  const notice = login.getByRole("status");
  await notice.waitFor(slow);
  expect(await notice.textContent()).toBe("Signed out, but the keyring could not be cleared; it will be cleared at the next start.");
});
