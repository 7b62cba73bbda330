import { act, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createStore } from "jotai";
import { i18n } from "../../src/shell/i18n";
import { currentCompanyIdAtom } from "../../src/shell/session";
import { ModuleSidebar } from "../../src/shell/sidebar/ModuleSidebar";
import { installFakeHost, type FakeHost } from "../support/fakeHost";
import { renderAt } from "./renderFrame";

let host: FakeHost;
let prefs: Record<string, Record<string, unknown>>;

beforeEach(() => {
  localStorage.clear();
  prefs = {};
  host = installFakeHost({
    get_ui_prefs: ({ companyId }) => prefs[companyId as string] ?? {},
    save_ui_pref: ({ companyId, key, value }) => {
      prefs[companyId as string] = { ...prefs[companyId as string], [key as string]: value };
      return true;
    },
  });
});
afterEach(async () => {
  host.uninstall();
  await act(() => i18n.changeLanguage("en"));
});

function storeFor(companyId: string | null) {
  const store = createStore();
  store.set(currentCompanyIdAtom, companyId);
  return store;
}

const sidebar = () => document.querySelector(".module-sidebar");
const isCollapsed = () => sidebar()?.classList.contains("is-collapsed");

describe("sidebar links", () => {
  it.each([
    ["/ais", "Journal Entries"],
    ["/ais/accounts/components/AccountDetail", "Chart of Accounts"],
    ["/dms/tags", "Tags"],
    ["/stock", "Articles"],
    ["/stock/balance", "Stock Balance"],
  ])("on %s only %j is current", (path, current) => {
    renderAt(<ModuleSidebar />, path, storeFor(null));
    const marked = document.querySelectorAll('[aria-current="page"]');
    expect([...marked].map((link) => link.textContent)).toEqual([current]);
  });

  it.each(["/", "/cms", "/finance"])("draws nothing on %s", (path) => {
    renderAt(<ModuleSidebar />, path, storeFor(null));
    expect(sidebar()).toBeNull();
  });

  it("reads French labels but keeps the accounting bottom link in English", async () => {
    await act(() => i18n.changeLanguage("fr"));
    renderAt(<ModuleSidebar />, "/ais", storeFor(null));
    expect(screen.getByRole("link", { name: "Saisie des écritures" })).toHaveAttribute("href", "/ais");
    expect(screen.getByRole("link", { name: "Écritures types" })).toHaveAttribute("href", "/ais/TemplateMaker");
    expect(screen.getByRole("link", { name: "Settings" })).toHaveAttribute("href", "/ais/settings");
    expect(screen.getByText("Comptabilité")).toBeInTheDocument();
  });
});

describe("the collapsed rail's tooltips", () => {
  it("show the pointed link's label at the window's level, outside the clipped link list", async () => {
    localStorage.setItem("sidebar_collapsed:c1:ais", "true");
    renderAt(<ModuleSidebar />, "/ais", storeFor("c1"));
    await waitFor(() => expect(isCollapsed()).toBe(true));
    expect(screen.queryByRole("tooltip")).toBeNull();
    const link = screen.getByRole("link", { name: "Chart of Accounts" });
    await userEvent.hover(link);
    const tip = await screen.findByRole("tooltip");
    expect(tip).toHaveTextContent("Chart of Accounts");
    expect(tip.parentElement).toBe(document.body);
    expect(document.querySelector(".sidebar-links")).not.toContainElement(tip);
    await userEvent.unhover(link);
    expect(screen.queryByRole("tooltip")).toBeNull();
  });
});

describe("sidebar collapse per company and module", () => {
  it("starts from the local value and remembers a collapse in both stores", async () => {
    localStorage.setItem("sidebar_collapsed:c1:ais", "false");
    renderAt(<ModuleSidebar />, "/ais", storeFor("c1"));
    expect(isCollapsed()).toBe(false);
    await userEvent.click(screen.getByRole("button", { name: "Collapse sidebar" }));
    expect(isCollapsed()).toBe(true);
    expect(localStorage.getItem("sidebar_collapsed:c1:ais")).toBe("true");
    await waitFor(() => expect(prefs.c1).toEqual({ "sidebar_collapsed:ais": true }));
    await userEvent.click(screen.getByRole("button", { name: "Expand sidebar" }));
    expect(localStorage.getItem("sidebar_collapsed:c1:ais")).toBe("false");
  });

  it("lets the company's preference win over the local value and rewrites it", async () => {
    localStorage.setItem("sidebar_collapsed:c1:ais", "false");
    prefs.c1 = { "sidebar_collapsed:ais": true };
    renderAt(<ModuleSidebar />, "/ais/ledger", storeFor("c1"));
    await waitFor(() => expect(isCollapsed()).toBe(true));
    expect(localStorage.getItem("sidebar_collapsed:c1:ais")).toBe("true");
  });

  it("keeps the state apart per company and module", () => {
    localStorage.setItem("sidebar_collapsed:c1:ais", "true");
    localStorage.setItem("sidebar_collapsed:c2:ais", "false");
    localStorage.setItem("sidebar_collapsed:c1:dms", "false");
    const first = renderAt(<ModuleSidebar />, "/ais", storeFor("c1"));
    expect(isCollapsed()).toBe(true);
    first.unmount();
    const second = renderAt(<ModuleSidebar />, "/ais", storeFor("c2"));
    expect(isCollapsed()).toBe(false);
    second.unmount();
    renderAt(<ModuleSidebar />, "/dms", storeFor("c1"));
    expect(isCollapsed()).toBe(false);
  });

  it("without a company starts expanded and remembers nothing", async () => {
    localStorage.setItem("sidebar_collapsed:null:ais", "true");
    renderAt(<ModuleSidebar />, "/ais", storeFor(null));
    expect(isCollapsed()).toBe(false);
    await userEvent.click(screen.getByRole("button", { name: "Collapse sidebar" }));
    expect(isCollapsed()).toBe(true);
    expect(localStorage.length).toBe(1);
    expect(host.calls.map((call) => call.cmd)).not.toContain("save_ui_pref");
  });

  it("stops the link list scrolling at once and resumes it 210 ms after expanding", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      renderAt(<ModuleSidebar />, "/ais", storeFor(null));
      const links = () => document.querySelector(".sidebar-links")!;
      act(() => void vi.advanceTimersByTime(300));
      expect(links()).toHaveClass("is-scrollable");
      act(() => screen.getByRole("button", { name: "Collapse sidebar" }).click());
      expect(links()).not.toHaveClass("is-scrollable");
      act(() => screen.getByRole("button", { name: "Expand sidebar" }).click());
      act(() => void vi.advanceTimersByTime(200));
      expect(links()).not.toHaveClass("is-scrollable");
      act(() => void vi.advanceTimersByTime(20));
      expect(links()).toHaveClass("is-scrollable");
    } finally {
      vi.useRealTimers();
    }
  });
});
