import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createStore } from "jotai";
import type { ReactNode } from "react";
import { Provider } from "../../src/shell/state/jotai";
import { accessAtom, currentCompanyIdAtom, userAtom } from "../../src/shell/session";
import { PermissionsPage } from "../../src/settings/screens/PermissionsPage";
import { RolesPage } from "../../src/settings/screens/RolesPage";
import { MembersPage } from "../../src/settings/screens/MembersPage";
import { ShortcutsPage } from "../../src/settings/screens/ShortcutsPage";
import { SAMPLE_MEMBERS } from "../../src/settings/sampleData";

// Role queries over these large pages are slow in jsdom under load.
vi.setConfig({ testTimeout: 20_000 });

function withStore(ui: ReactNode, store = createStore()) {
  render(<Provider store={store}>{ui}</Provider>);
  return store;
}

const effective = () => screen.getByTestId("effective-count").textContent;
const action = (resource: string, name: string) =>
  within(screen.getByRole("group", { name: resource })).getByRole("button", { name: name });
const chooseMember = (name: string) =>
  userEvent.click(within(screen.getByRole("list", { name: "Members" })).getByText(name));

describe("Permissions page", () => {
  const accountant = SAMPLE_MEMBERS.find((m) => m.role === "accountant")!;
  const manager = SAMPLE_MEMBERS.find((m) => m.role === "manager")!;

  it("overrides one key and undoes it", async () => {
    withStore(<PermissionsPage />);
    await chooseMember(accountant.name);
    expect(effective()).toBe("15/25");
    expect(screen.getByText("No overrides. User matches role default.")).toBeInTheDocument();

    await userEvent.click(action("accounting", "delete"));
    expect(effective()).toBe("16/25");
    expect(screen.getByText("1 override vs. role default")).toBeInTheDocument();
    expect(screen.getByText("1 Δ")).toBeInTheDocument();

    await userEvent.click(action("accounting", "delete"));
    expect(effective()).toBe("15/25");
    expect(screen.getByText("No overrides. User matches role default.")).toBeInTheDocument();
  });

  it("resets only the selected member's overrides", async () => {
    withStore(<PermissionsPage />);
    await chooseMember(accountant.name);
    await userEvent.click(action("accounting", "delete"));
    await userEvent.click(action("users", "read"));
    expect(screen.getByText("2 overrides vs. role default")).toBeInTheDocument();
    await chooseMember(manager.name);
    expect(effective()).toBe("7/25");
    await userEvent.click(action("tiers", "create"));
    await userEvent.click(screen.getByRole("button", { name: "Reset to role" }));
    expect(effective()).toBe("7/25");
    await chooseMember(accountant.name);
    expect(effective()).toBe("17/25");
  });

  it("tells the signed-in member which keys the session holds", async () => {
    const store = createStore();
    const me = SAMPLE_MEMBERS[0];
    store.set(userAtom, { id: me.id, email: me.email, username: "me" });
    store.set(currentCompanyIdAtom, "c1");
    store.set(accessAtom, [{ company_id: "c1", role: "owner", permissions: ["accounting:read"] }]);
    withStore(<PermissionsPage />, store);
    expect(action("accounting", "read")).toHaveAttribute("title", "Live in atom: yes");
    expect(action("accounting", "post")).toHaveAttribute("title", "Live in atom: no");
    await chooseMember(accountant.name);
    expect(action("accounting", "read")).not.toHaveAttribute("title");
  });

  it("searches members by name or address, case-insensitively", async () => {
    withStore(<PermissionsPage />);
    await userEvent.type(screen.getByRole("searchbox", { name: "Search users" }), accountant.email.toUpperCase());
    expect(within(screen.getByRole("list", { name: "Members" })).getAllByRole("listitem")).toHaveLength(1);
  });
});

describe("Roles page", () => {
  it.each(["Owner", "Admin", "Accountant", "Manager", "Viewer"])("locks every switch of the built-in %s role", async (name) => {
    withStore(<RolesPage />);
    await userEvent.click(screen.getByRole("button", { name: new RegExp(`^${name}`) }));
    const switches = screen.getAllByRole("switch");
    expect(switches).toHaveLength(25);
    switches.forEach((s) => expect(s).toBeDisabled());
    expect(screen.queryByText("grant all")).not.toBeInTheDocument();
  });

  it("opens on the Accountant role with its fifteen grants", () => {
    withStore(<RolesPage />);
    expect(screen.getByRole("heading", { name: "Accountant" })).toBeInTheDocument();
    expect(screen.getByText("15 permissions granted")).toBeInTheDocument();
    expect(screen.getAllByRole("switch").filter((s) => s.getAttribute("aria-checked") === "true")).toHaveLength(15);
  });
});

describe("Members page", () => {
  it("filters by role and search together and counts what is shown", async () => {
    withStore(<MembersPage />);
    expect(screen.getByText("5 of 5 members")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: /^owner/ }));
    expect(screen.getByText("1 of 5 members")).toBeInTheDocument();
    await userEvent.type(screen.getByRole("searchbox", { name: "Search by name or email" }), "nobody");
    expect(screen.getByText("No users match your filters.")).toBeInTheDocument();
    expect(screen.getByText("0 of 5 members")).toBeInTheDocument();
  });
});

describe("Shortcuts page", () => {
  it("finds a shortcut by its keys and says when nothing matches", async () => {
    withStore(<ShortcutsPage />);
    const search = screen.getByRole("searchbox", { name: "Search shortcuts…" });
    await userEvent.type(search, "⌘k");
    expect(screen.getByText("Open command menu")).toBeInTheDocument();
    expect(screen.queryByText("Undo")).not.toBeInTheDocument();
    await userEvent.clear(search);
    await userEvent.type(search, "qqq");
    expect(screen.getByText('No shortcuts match "qqq".')).toBeInTheDocument();
  });
});
