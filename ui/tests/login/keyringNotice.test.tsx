import { screen } from "@testing-library/react";
import { HostRejection, type FakeHost } from "../support/fakeHost";
import { company, payload } from "./factories";
import { closeLoginWindow, openLoginWindow } from "./loginWindow";
import { loginTexts } from "../../src/login/loginTexts";

// A keyring write the host refused is told once on the login window, in the stored language,
// while the sign-in and the company choice go on.
const refusedByKeyring = () => {
  throw new HostRejection({ code: "keyring_write_failed", message: "Could not save to the keyring" });
};

let host: FakeHost;
afterEach(closeLoginWindow);

it.each([
  [null, "Could not save to the keyring"],
  ["fr", "Impossible d'enregistrer dans le trousseau"],
  ["ar", "تعذّر الحفظ في حلقة المفاتيح"],
])("stored language %s: a refused save of the login and of the company is told once", async (stored, notice) => {
  let user;
  ({ host, user } = await openLoginWindow(stored, {
    login: () => payload([company("c9", "Sarl Atlas")]),
    save_login_creds: refusedByKeyring,
    save_current_company_id: refusedByKeyring,
    show_main_window: () => null,
  }));

  // The form is drawn in the stored language.
  const said = loginTexts.getFixedT(stored ?? "en");
  await user.type(screen.getByPlaceholderText(said("login.form.email")), "amina@atlas.dz");
  await user.type(screen.getByPlaceholderText(said("login.form.password")), "pw{Enter}");
  expect(await screen.findByRole("heading", { name: said("login.company.title") })).toBeInTheDocument();
  expect(await screen.findByRole("status")).toHaveTextContent(notice);

  await user.click(screen.getByRole("button", { name: said("login.company.continueTo", { name: "Sarl Atlas" }) }));
  await vi.waitFor(() => expect(host.calls.map((c) => c.cmd)).toContain("show_main_window"));
  expect(host.calls.filter((c) => c.cmd === "save_current_company_id")).toHaveLength(1);
  expect(screen.getAllByRole("status")).toHaveLength(1);
});
