// Opens the login window in a stored language against a fake host, past its greeting.
import { act, render } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { installFakeHost, type FakeHost, type Handler } from "../support/fakeHost";

let opened: FakeHost | null = null;

/** The window's texts take the language at import, so the window is imported afresh (after vi.resetModules). */
export async function openLoginWindow(stored: string | null, handlers: Record<string, Handler>): Promise<{ host: FakeHost; user: ReturnType<typeof userEvent.setup> }> {
  if (stored) localStorage.setItem("vesk_lang", stored);
  const { SplashApp } = await import("../../src/login");
  const host = installFakeHost({ bootstrap_auth: () => null, get_login_creds: () => null, ...handlers });
  opened = host;
  const user = userEvent.setup();
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  render(<SplashApp />);
  await act(async () => {
    await vi.advanceTimersByTimeAsync(800);
  });
  vi.useRealTimers();
  return { host, user };
}

/** Ends what openLoginWindow began, for the next test to import the window afresh. */
export function closeLoginWindow() {
  opened?.uninstall();
  opened = null;
  localStorage.clear();
  vi.useRealTimers();
  vi.resetModules();
}
