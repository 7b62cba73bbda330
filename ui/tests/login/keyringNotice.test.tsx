import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HostRejection, installFakeHost, type FakeHost } from "../support/fakeHost";
import { company, payload } from "./factories";

// A keyring write the host refused is told once on the login window, in the stored language,
// while the sign-in and the company choice go on.
const refusedByKeyring = () => {
  throw new HostRejection({ code: "keyring_write_failed", message: "Could not save to the keyring" });
};

let host: FakeHost;
afterEach(() => {
  host.uninstall();
  localStorage.clear();
  vi.useRealTimers();
  vi.resetModules();
});

it.each([
  [null, "Could not save to the keyring"],
  ["fr", "Impossible d'enregistrer dans le trousseau"],
  ["ar", "تعذّر الحفظ في حلقة المفاتيح"],
])("stored language %s: a refused save of the login and of the company is told once", async (stored, notice) => {
  if (stored) localStorage.setItem("vesk_lang", stored);
  const { SplashApp } = await import("../../src/login");
  host = installFakeHost({
    bootstrap_auth: () => null,
    get_login_creds: () => null,
    login: () => payload([company("c9", "Sarl Atlas")]),
    save_login_creds: refusedByKeyring,
    save_current_company_id: refusedByKeyring,
    show_main_window: () => null,
  });
  const user = userEvent.setup();
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  render(<SplashApp />);
  await act(async () => {
    await vi.advanceTimersByTimeAsync(800);
  });
  vi.useRealTimers();

  await user.type(screen.getByPlaceholderText("Email address"), "amina@atlas.dz");
  await user.type(screen.getByPlaceholderText("Password"), "pw{Enter}");
  expect(await screen.findByRole("heading", { name: "Select Company" })).toBeInTheDocument();
  expect(await screen.findByRole("status")).toHaveTextContent(notice);

  await user.click(screen.getByRole("button", { name: "Continue to Sarl Atlas" }));
  await vi.waitFor(() => expect(host.calls.map((c) => c.cmd)).toContain("show_main_window"));
  expect(host.calls.filter((c) => c.cmd === "save_current_company_id")).toHaveLength(1);
  expect(screen.getAllByRole("status")).toHaveLength(1);
});
