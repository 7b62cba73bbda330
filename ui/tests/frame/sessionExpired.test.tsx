import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { I18nextProvider } from "react-i18next";
import { apiFetch } from "../../src/shell/api";
import { i18n } from "../../src/shell/i18n";
import { clearSessionExpired, sessionExpiredAtom } from "../../src/shell/session/sessionExpired";
import { SessionExpiredNotice } from "../../src/shell/session/SessionExpiredNotice";
import { appStore, Provider } from "../../src/shell/state/jotai";
import { installFakeHost, type FakeHost } from "../support/fakeHost";

let host: FakeHost;

beforeEach(() => {
  host = installFakeHost({ get_token: () => "tok", show_splash_window: () => null });
  vi.stubGlobal("fetch", vi.fn(async () => new Response(JSON.stringify({ error: "Unauthorized" }), { status: 401 })));
});

afterEach(async () => {
  host.uninstall();
  vi.unstubAllGlobals();
  clearSessionExpired();
  await act(() => i18n.changeLanguage("en"));
});

function renderWindow() {
  return render(
    <Provider store={appStore}>
      <I18nextProvider i18n={i18n}>
        <main style={{ transform: "translateY(4px)" }}>
          <input aria-label="label" />
        </main>
        <SessionExpiredNotice />
      </I18nextProvider>
    </Provider>,
  );
}

describe("an expired session", () => {
  it("is said once at the window's level however many loads fail, and leads to the login window", async () => {
    renderWindow();
    await userEvent.type(screen.getByLabelText("label"), "Loyer décembre");
    const loads = await Promise.allSettled([apiFetch("/companies/1/dms/tags"), apiFetch("/companies/1/accounts"), apiFetch("/companies/1/entries")]);
    expect(loads.map((load) => load.status)).toEqual(["rejected", "rejected", "rejected"]);

    const notice = await screen.findByRole("alert");
    expect(screen.getAllByRole("alert")).toHaveLength(1);
    expect(notice).toHaveTextContent("Session expired — sign in again");
    expect(notice.parentElement).toBe(document.body);
    expect(screen.getByLabelText("label")).toHaveValue("Loyer décembre");

    await userEvent.click(screen.getByRole("button", { name: "Sign in" }));
    await waitFor(() => expect(host.calls.map((call) => call.cmd)).toContain("show_splash_window"));

    await host.push("main:refresh");
    await waitFor(() => expect(screen.queryByRole("alert")).toBeNull());
  });

  it.each([
    ["fr", "Session expirée — reconnectez-vous", "Se connecter"],
    ["ar", "انتهت الجلسة — سجّل الدخول من جديد", "تسجيل الدخول"],
  ])("speaks %s", async (lang, text, button) => {
    await act(() => i18n.changeLanguage(lang));
    renderWindow();
    await expect(apiFetch("/companies/1/dms/documents")).rejects.toThrow("Unauthorized");
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.getByRole("button", { name: button })).toBeInTheDocument();
  });

  it("other failures say nothing at the window's level", async () => {
    vi.stubGlobal("fetch", vi.fn(async () => new Response("down", { status: 500 })));
    renderWindow();
    await expect(apiFetch("/companies/1/accounts")).rejects.toThrow("down");
    expect(appStore.get(sessionExpiredAtom)).toBe(false);
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
