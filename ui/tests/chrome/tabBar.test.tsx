import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter, Route, Routes, useLocation, useNavigate } from "react-router-dom";
import type { TabsState } from "../../src/bridge";
import { GlobalContextMenu } from "../../src/shell/menus";
import { currentCompanyIdAtom } from "../../src/shell/session";
import { Provider, appStore } from "../../src/shell/state/jotai";
import { RouteTabSync, TabBar, tabGroupsAtom, tabsAtom } from "../../src/shell/tabs";
import { workspaceAtom, tabsReadyAtom, tabsLoadedForAtom } from "../../src/shell/tabs/tabsCells";
import { emptyWorkspace } from "../../src/shell/tabs/tabModel";
import { installFakeHost, type FakeHost } from "../support/fakeHost";

function Where() {
  const location = useLocation();
  const navigate = useNavigate();
  return (
    <>
      <output data-testid="where">{location.pathname}</output>
      <button type="button" onClick={() => navigate("/dms/tags")}>
        go dms
      </button>
      <GlobalContextMenu currentPath={location.pathname} navigate={(to) => navigate(to as string)} />
    </>
  );
}

let host: FakeHost;
let stored: TabsState | null;

function renderStrip(at = "/") {
  return render(
    <Provider store={appStore}>
      <MemoryRouter initialEntries={[at]}>
        <RouteTabSync />
        <TabBar />
        <Routes>
          <Route path="*" element={<Where />} />
        </Routes>
      </MemoryRouter>
    </Provider>,
  );
}

const tabLinks = () => screen.getAllByRole("link").filter((link) => link.hasAttribute("data-tab-path"));
const tabPaths = () => tabLinks().map((link) => link.getAttribute("data-tab-path"));
const where = () => screen.getByTestId("where").textContent;

beforeEach(() => {
  localStorage.clear();
  appStore.set(workspaceAtom, emptyWorkspace);
  appStore.set(tabsReadyAtom, false);
  appStore.set(tabsLoadedForAtom, undefined);
  appStore.set(currentCompanyIdAtom, "c1");
  stored = null;
  host = installFakeHost({ load_tabs_state: () => stored, save_tabs_state: () => true });
});
afterEach(() => host.uninstall());

describe("tab strip", () => {
  it("shows placeholders until the workspace is in, then the default tabs", async () => {
    let answer: (state: null) => void = () => undefined;
    host.on("load_tabs_state", () => new Promise((resolve) => (answer = resolve)));
    const { container } = renderStrip();
    expect(container.querySelectorAll(".vesk-tab-placeholder")).toHaveLength(4);
    await act(async () => answer(null));
    expect(tabPaths()).toEqual(["/ais", "/finance"]);
    expect(container.querySelectorAll(".vesk-tab-placeholder")).toHaveLength(0);
  });

  it("opens the module tab of the route and draws it active", async () => {
    renderStrip("/dms/main");
    await waitFor(() => expect(tabPaths()).toEqual(["/ais", "/finance", "/dms"]));
    expect(screen.getByRole("link", { name: /document management/ })).toHaveAttribute("data-active");
    expect(screen.getByRole("link", { name: /AIS/ })).not.toHaveAttribute("data-active");
  });

  it("reloads the workspace when the company changes", async () => {
    renderStrip();
    await waitFor(() => expect(tabPaths()).toEqual(["/ais", "/finance"]));
    stored = { open_tabs: [{ id: "/hr", path: "/hr", pinned: false }], closed_history: [], active_path: "/hr", groups: [] };
    act(() => appStore.set(currentCompanyIdAtom, "c2"));
    await waitFor(() => expect(tabPaths()).toEqual(["/hr"]));
    expect(host.calls.filter((call) => call.cmd === "load_tabs_state").map((call) => call.args.companyId)).toEqual(["c1", "c2"]);
  });

  it("closing the shown tab from the strip goes to the last remaining tab", async () => {
    renderStrip("/dms");
    await waitFor(() => expect(tabPaths()).toContain("/dms"));
    const dms = screen.getByRole("link", { name: /document management/ });
    await userEvent.click(within(dms).getByRole("button", { name: "Close" }));
    expect(where()).toBe("/finance");
    expect(tabPaths()).toEqual(["/ais", "/finance"]);
  });

  it("a middle press closes a pinned tab", async () => {
    stored = { open_tabs: [{ id: "/hr", path: "/hr", pinned: true }, { id: "/ais", path: "/ais", pinned: false }], closed_history: [], active_path: "/ais", groups: [] };
    renderStrip();
    await waitFor(() => expect(tabPaths()).toEqual(["/hr", "/ais"]));
    fireEvent.mouseDown(screen.getByRole("link", { name: "HR & Payroll" }), { button: 1 });
    expect(tabPaths()).toEqual(["/ais"]);
  });

  it("a module tab leads back to the module's last page", async () => {
    renderStrip("/ais/accounts");
    await waitFor(() => expect(tabPaths()).toContain("/ais"));
    await userEvent.click(screen.getByRole("link", { name: /Home/ }));
    await userEvent.click(screen.getByRole("link", { name: /AIS/ }));
    expect(where()).toBe("/ais/accounts");
    await userEvent.click(screen.getByRole("link", { name: /AIS/ }));
    expect(where()).toBe("/ais");
  });

  it("pins the current route as a custom tab once and renames it", async () => {
    renderStrip("/ais/fiscal-year");
    await waitFor(() => expect(tabPaths()).toContain("/ais"));
    await userEvent.click(screen.getByRole("button", { name: "Pin current route as tab" }));
    expect(screen.getByRole("button", { name: "Already open" })).toBeDisabled();
    const title = screen.getByText("Fiscal Year");
    await userEvent.dblClick(title);
    const input = screen.getByRole("textbox", { name: "Tab name" });
    expect(input).toHaveAttribute("maxLength", "30");
    await userEvent.clear(input);
    await userEvent.type(input, "   {Enter}");
    expect(screen.getByText("Fiscal Year")).toBeInTheDocument();
    await userEvent.dblClick(screen.getByText("Fiscal Year"));
    await userEvent.clear(screen.getByRole("textbox", { name: "Tab name" }));
    await userEvent.type(screen.getByRole("textbox", { name: "Tab name" }), "  Years {Enter}");
    expect(appStore.get(tabsAtom).find((tab) => tab.isCustom)?.customTitle).toBe("Years");
  });
});

describe("tab menus", () => {
  const openTabMenu = (name: RegExp | string) => {
    fireEvent.contextMenu(screen.getByRole("link", { name }), { clientX: 30, clientY: 30 });
    return screen.getByRole("menu", { name: "Tab menu" });
  };

  it("a pinned tab's menu has no close entries and the window menu stays shut", async () => {
    stored = { open_tabs: [{ id: "/hr", path: "/hr", pinned: true }], closed_history: [], active_path: "/hr", groups: [] };
    renderStrip();
    await waitFor(() => expect(tabPaths()).toEqual(["/hr"]));
    const menu = openTabMenu("HR & Payroll");
    expect(within(menu).getByRole("menuitem", { name: "Unpin Tab" })).toBeInTheDocument();
    expect(within(menu).queryByRole("menuitem", { name: /Close/ })).toBeNull();
    expect(screen.getAllByRole("menu")).toHaveLength(1);
  });

  it("Duplicate adds no tab and does not navigate", async () => {
    renderStrip("/ais");
    await waitFor(() => expect(tabPaths()).toEqual(["/ais", "/finance"]));
    await userEvent.click(within(openTabMenu("Finance Core")).getByRole("menuitem", { name: "Duplicate" }));
    expect(tabPaths()).toEqual(["/ais", "/finance"]);
    expect(where()).toBe("/ais");
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("a new group from a tab's menu takes the next colour in turn", async () => {
    const groups = Array.from({ length: 6 }, (_v, index) => ({ id: `g${index}`, name: `G${index}`, color: "#000000", collapsed: false }));
    stored = { open_tabs: [{ id: "/ais", path: "/ais", pinned: false }], closed_history: [], active_path: "/ais", groups };
    renderStrip();
    await waitFor(() => expect(tabPaths()).toEqual(["/ais"]));
    const menu = openTabMenu(/accounting/);
    await userEvent.click(within(menu).getByRole("menuitem", { name: "New Group" }));
    await userEvent.type(within(menu).getByPlaceholderText("Group name…"), "  Seventh {Enter}");
    const seventh = appStore.get(tabGroupsAtom)[6];
    expect(seventh).toMatchObject({ name: "Seventh", color: "#6b7280", collapsed: false });
    expect(appStore.get(tabsAtom)[0].groupId).toBe(seventh.id);
    expect(screen.getByRole("button", { name: /Seventh/ })).toBeInTheDocument();
  });

  it.each([
    ["no closed tabs", 0, "No closed tabs", 0],
    ["one closed tab", 1, 'Restore "T0"', 0],
    ["six closed tabs", 6, 'Restore "T0"', 5],
  ])("the strip's menu with %s", async (_name, count, restore, recent) => {
    const closed_history = Array.from({ length: count }, (_v, index) => ({ path: `/t${index}`, title: `T${index}`, closed_at: 10 - index }));
    stored = { open_tabs: [{ id: "/ais", path: "/ais", pinned: false }], closed_history, active_path: "/ais", groups: [] };
    renderStrip();
    await waitFor(() => expect(tabPaths()).toEqual(["/ais"]));
    fireEvent.contextMenu(screen.getByTestId("tab-row"));
    const menu = screen.getByRole("menu", { name: "Tab bar menu" });
    const restoreEntry = within(menu).getByRole("menuitem", { name: restore });
    expect(restoreEntry).toHaveProperty("disabled", count === 0);
    expect(within(menu).queryByText("Recently Closed") !== null).toBe(recent > 0);
    expect(within(menu).queryAllByRole("menuitem", { name: /^T\d$/ })).toHaveLength(recent);
  });

  it("Restore takes the newest entry off the history and goes there", async () => {
    stored = {
      open_tabs: [{ id: "/ais", path: "/ais", pinned: false }],
      closed_history: [{ path: "/dms", title: "Docs", closed_at: 2 }, { path: "/hr", title: "HR", closed_at: 1 }],
      active_path: "/ais",
      groups: [],
    };
    renderStrip();
    await waitFor(() => expect(tabPaths()).toEqual(["/ais"]));
    fireEvent.contextMenu(screen.getByTestId("tab-row"));
    await userEvent.click(screen.getByRole("menuitem", { name: 'Restore "Docs"' }));
    expect(where()).toBe("/dms");
    await waitFor(() => expect(tabPaths()).toEqual(["/ais", "/dms"]));
    fireEvent.contextMenu(screen.getByTestId("tab-row"));
    expect(screen.getByRole("menuitem", { name: 'Restore "HR"' })).toBeInTheDocument();
  });
});
