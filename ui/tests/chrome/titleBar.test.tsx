import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter, Route, Routes, useLocation } from "react-router-dom";
import type { Company } from "../../src/bridge";
import "../../src/shell/i18n";
import { accessAtom, companiesAtom, currentCompanyAtom, currentCompanyIdAtom, userAtom } from "../../src/shell/session";
import { Provider, appStore } from "../../src/shell/state/jotai";
import { TitleBar } from "../../src/shell/titlebar";
import { roleBadgeColors, workspaceChip } from "../../src/shell/titlebar/userMenuRules";
import { HostRejection, installFakeHost, type FakeHost } from "../support/fakeHost";

const company = (id: string, extra: Partial<Company> = {}): Company => ({ id, name: `Company ${id}`, permissions: [], ...extra });

function Where() {
  return <output data-testid="where">{useLocation().pathname}</output>;
}

function renderBar() {
  return render(
    <Provider store={appStore}>
      <MemoryRouter initialEntries={["/ais"]}>
        <TitleBar />
        <Routes>
          <Route path="*" element={<Where />} />
        </Routes>
      </MemoryRouter>
    </Provider>,
  );
}

function signIn(companies: Company[], current: Company | null, role = "owner") {
  appStore.set(userAtom, { id: "u1", email: "amina@vesk.dz", username: "amina" });
  appStore.set(companiesAtom, companies);
  appStore.set(currentCompanyIdAtom, current?.id ?? null);
  appStore.set(currentCompanyAtom, current);
  appStore.set(accessAtom, current ? [{ company_id: current.id, role, permissions: [] }] : []);
}

let host: FakeHost;
const commands = () => host.calls.map((call) => call.cmd);

beforeEach(() => {
  host = installFakeHost({
    "plugin:window|start_dragging": () => null,
    "plugin:window|internal_toggle_maximize": () => null,
    show_splash_window: () => null,
    delete_token: () => null,
  });
});
afterEach(() => host.uninstall());

describe("title bar", () => {
  it("moves the window only from a press on the bar itself", async () => {
    signIn([company("c1")], company("c1"));
    renderBar();
    fireEvent.mouseDown(screen.getByText("Company c1"), { button: 0 });
    fireEvent.mouseDown(screen.getByRole("button", { name: "Close" }), { button: 0 });
    fireEvent.mouseDown(screen.getByTestId("title-bar"), { button: 2 });
    expect(commands()).toEqual([]);
    fireEvent.mouseDown(screen.getByTestId("title-bar"), { button: 0, detail: 1, screenX: 10, screenY: 10 });
    fireEvent.mouseMove(document, { buttons: 1, screenX: 30, screenY: 10 });
    fireEvent.mouseDown(screen.getByTestId("title-bar"), { button: 0, detail: 1 });
    fireEvent.mouseDown(screen.getByTestId("title-bar"), { button: 0, detail: 2 });
    await waitFor(() =>
      expect(commands()).toEqual(["plugin:window|start_dragging", "plugin:window|internal_toggle_maximize"]),
    );
  });

  it("without a company shows VESK, a dash tile and the other-role colours", () => {
    signIn([], null);
    renderBar();
    expect(screen.getByTestId("title-bar")).toHaveTextContent("VESK");
    const trigger = screen.getByRole("button", { name: /amina/ });
    expect(trigger).toHaveTextContent("—AM");
    expect(within(trigger).getByText("—", { selector: ".vesk-user-menu-role" })).toHaveStyle({ color: "#334155" });
  });
});

describe("user menu", () => {
  it.each([
    ["one company: only sign out", [company("c1", { currency: "DZD" })], "DZD", false],
    ["three companies: currency, count and switch", [company("c1", { currency: "DZD" }), company("c2"), company("c3")], "DZD · 3 workspaces", true],
    ["three companies without currency", [company("c1"), company("c2"), company("c3")], "3 workspaces", true],
  ])("%s", async (_name, companies, chip, canSwitch) => {
    signIn(companies, companies[0]);
    renderBar();
    await userEvent.click(screen.getByRole("button", { name: /amina/ }));
    const menu = screen.getByRole("menu");
    expect(within(menu).getByText(chip)).toBeInTheDocument();
    expect(within(menu).queryByRole("menuitem", { name: "Switch" }) !== null).toBe(canSwitch);
    expect(within(menu).getByRole("menuitem", { name: "Sign out" })).toBeInTheDocument();
  });

  it("navigates to the profile and closes", async () => {
    signIn([company("c1")], company("c1"));
    renderBar();
    await userEvent.click(screen.getByRole("button", { name: /amina/ }));
    await userEvent.click(screen.getByRole("menuitem", { name: /Profile/ }));
    expect(screen.getByTestId("where")).toHaveTextContent("/settings/profile");
    expect(screen.queryByRole("menu")).toBeNull();
  });

  const keyringKept = { code: "keyring_sign_out_failed", message: "kept" };
  it.each([
    ["a successful sign-out", () => null, []],
    [
      "a failed sign-out",
      () => {
        throw new HostRejection("store locked");
      },
      [],
    ],
    [
      "a sign-out whose token the keyring kept, telling the login window",
      () => {
        throw new HostRejection(keyringKept);
      },
      ["plugin:event|emit_to"],
    ],
  ])("returns to the login window after %s", async (_name, deleteToken, told) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    host.on("delete_token", deleteToken);
    host.on("plugin:event|emit_to", () => null);
    signIn([company("c1")], company("c1"));
    renderBar();
    await userEvent.click(screen.getByRole("button", { name: /amina/ }));
    await userEvent.click(screen.getByRole("menuitem", { name: "Sign out" }));
    await waitFor(() => expect(commands()).toEqual(["delete_token", ...told, "show_splash_window"]));
    if (told.length > 0) {
      expect(host.calls[1]!.args).toEqual({ target: "splashscreen", event: "sign-out:keyring-kept", payload: null });
    }
  });

  it("switches language and stays open", async () => {
    signIn([company("c1")], company("c1"));
    renderBar();
    await userEvent.click(screen.getByRole("button", { name: /amina/ }));
    await userEvent.click(screen.getByRole("button", { name: "FR" }));
    expect(screen.getByRole("menu")).toHaveTextContent("Déconnexion");
    expect(document.documentElement).toHaveAttribute("lang", "fr");
    expect(localStorage.getItem("vesk_lang")).toBe("fr");
    await userEvent.click(screen.getByRole("button", { name: "ع" }));
    expect(document.documentElement).toHaveAttribute("dir", "rtl");
    await userEvent.click(screen.getByRole("button", { name: "EN" }));
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("menu")).toBeNull();
  });
});

describe("window controls", () => {
  it("asks the window before toggling maximize and flips its icon", async () => {
    let maximized = false;
    host.on("plugin:window|is_maximized", () => maximized);
    host.on("plugin:window|maximize", () => void (maximized = true));
    host.on("plugin:window|unmaximize", () => void (maximized = false));
    signIn([company("c1")], company("c1"));
    renderBar();
    await userEvent.click(screen.getByRole("button", { name: "Maximize" }));
    await screen.findByRole("button", { name: "Restore" });
    await userEvent.click(screen.getByRole("button", { name: "Restore" }));
    await screen.findByRole("button", { name: "Maximize" });
    expect(commands()).toEqual([
      "plugin:window|is_maximized",
      "plugin:window|maximize",
      "plugin:window|is_maximized",
      "plugin:window|unmaximize",
    ]);
  });
});

describe("user menu rules", () => {
  it.each([
    ["Owner", "#92400e"],
    ["accountant", "#065f46"],
    ["—", "#334155"],
    ["auditor", "#334155"],
  ])("role %s is drawn in %s", (role, text) => expect(roleBadgeColors(role).text).toBe(text));

  it("shows no chip without a company", () => {
    expect(workspaceChip(null, 3, "workspaces")).toBeNull();
  });
});
