import { act, screen, waitFor } from "@testing-library/react";
import { lazy, useEffect } from "react";
import { useLocation, type RouteObject } from "react-router-dom";
import { registerModuleResets } from "../../src/app/modules";
import { accountsAtom, readTrialBalance, reportsTrialBalanceAtom, type Account } from "../../src/modules/ais/stores";
import { selectedDocumentAtom, type DmsDocument } from "../../src/modules/dms/state";
import { MainLayout } from "../../src/shell/layout/MainLayout";
import { currentCompanyIdAtom, sessionLoadsAtom } from "../../src/shell/session";
import { useAtomValue } from "../../src/shell/state/jotai";
import { tabsAtom, tabsReadyAtom } from "../../src/shell/tabs";
import { pipOpenAtom } from "../../src/shell/window";
import { chromeHandlers } from "./chromeHandlers";
import { installFakeHost, type FakeHost } from "../support/fakeHost";
import { access, company, user } from "./factories";
import { renderRoutes, where } from "./renderFrame";

registerModuleResets();

function Page({ name }: { name: string }) {
  const location = useLocation();
  return <h1>{`${name} ${location.pathname}${location.search}`}</h1>;
}

// A home page whose code takes a while to load: the router holds the new location back meanwhile.
const SlowHome = lazy(
  () => new Promise<{ default: () => React.JSX.Element }>((resolve) => setTimeout(() => resolve({ default: () => <Page name="home" /> }), 80)),
);

const routesWith = (home: React.JSX.Element): RouteObject[] => [
  {
    path: "/",
    element: <MainLayout />,
    children: [
      { index: true, element: home },
      { path: "settings/*", element: <Page name="settings" /> },
      { path: "ais/*", element: <Page name="ais" /> },
      { path: "dms/*", element: <Page name="dms" /> },
    ],
  },
];

const routes = routesWith(<Page name="home" />);

let host: FakeHost;
let currentId: string | null;
let prefs: Record<string, Record<string, unknown>>;
let pipVisible: boolean;

beforeEach(() => {
  localStorage.clear();
  currentId = null;
  prefs = {};
  pipVisible = false;
  host = installFakeHost({
    get_user: () => user(),
    get_companies: () => [company("A", "owner"), company("B", "viewer")],
    get_current_company_id: () => currentId,
    get_user_access: () => [access("A", "owner"), access("B", "viewer")],
    bootstrap_auth: () => null,
    get_ui_prefs: ({ companyId }) => prefs[companyId as string] ?? {},
    save_ui_pref: ({ companyId, key, value }) => {
      prefs[companyId as string] = { ...prefs[companyId as string], [key as string]: value };
      return true;
    },
    hide_pip_window: () => null,
    is_pip_visible: () => pipVisible,
    get_token: () => null,
    ...chromeHandlers,
  });
});
afterEach(() => host.uninstall());

const savedRoutes = () =>
  host.calls.filter((call) => call.cmd === "save_ui_pref" && call.args.key === "last_route").map((call) => call.args);

async function startAt(path: string, tree = routes) {
  const view = renderRoutes(tree, path);
  await waitFor(() => expect(host.calls.some((call) => call.cmd === "get_user_access")).toBe(true));
  return view;
}

describe("last route restore on the first company", () => {
  it("goes to the stored route from home and does not record that navigation", async () => {
    currentId = "A";
    prefs.A = { last_route: "/ais/entries?page=2" };
    const { router } = await startAt("/");
    await waitFor(() => expect(where(router)).toBe("/ais/entries?page=2"));
    await waitFor(() => expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("ais /ais/entries?page=2"));
    expect(router.state.historyAction).toBe("REPLACE");
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(savedRoutes()).toEqual([]);
  });

  it.each([
    ["/", { last_route: "/" }],
    ["/", { last_route: "" }],
    ["/", {}],
    ["/", { last_route: "//evil.example/phish" }],
    ["/", { last_route: "https://evil.example/" }],
    ["/dms/tags", { last_route: "/ais/ledger" }],
  ])("from %s with prefs %j stays put", async (start, stored) => {
    currentId = "A";
    prefs.A = stored;
    const { router } = await startAt(start);
    await waitFor(() => expect(host.calls.some((call) => call.cmd === "get_ui_prefs")).toBe(true));
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(where(router)).toBe(start);
  });
});

describe("remembering routes", () => {
  it("records module pages with their query, never home or settings", async () => {
    currentId = "A";
    const { router } = await startAt("/");
    await waitFor(() => expect(host.calls.some((call) => call.cmd === "get_ui_prefs")).toBe(true));
    for (const path of ["/settings", "/settings/profile", "/ais/ledger", "/ais/ledger?account=411", "/"]) {
      await act(() => router.navigate(path));
    }
    await waitFor(() =>
      expect(savedRoutes()).toEqual([
        { companyId: "A", key: "last_route", value: "/ais/ledger" },
        { companyId: "A", key: "last_route", value: "/ais/ledger?account=411" },
      ]),
    );
  });

  it("records nothing while no company is set", async () => {
    const { router } = await startAt("/");
    await act(() => router.navigate("/ais/ledger"));
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(savedRoutes()).toEqual([]);
  });
});

describe("company switch", () => {
  it("resets the documents and books, hides the viewer, goes home, then to the new company's route", async () => {
    currentId = "A";
    prefs.B = { last_route: "/dms/tags" };
    const { router, store } = await startAt("/ais/accounts");
    await waitFor(() => expect(store.get(currentCompanyIdAtom)).toBe("A"));
    store.set(selectedDocumentAtom, { id: "d1" } as DmsDocument);
    store.set(pipOpenAtom, true);
    store.set(accountsAtom, [{ num: "512" } as Account]);
    const hidesBefore = host.calls.filter((call) => call.cmd === "hide_pip_window").length;

    currentId = "B";
    await act(() => store.set(currentCompanyIdAtom, "B"));
    await waitFor(() => expect(where(router)).toBe("/dms/tags"));

    expect(store.get(selectedDocumentAtom)).toBeNull();
    expect(store.get(pipOpenAtom)).toBe(false);
    expect(store.get(accountsAtom)).toEqual([]);
    expect(host.calls.filter((call) => call.cmd === "hide_pip_window").length).toBe(hidesBefore + 1);
    expect(savedRoutes().filter((args) => args.companyId === "B")).toEqual([]);
  });

  it("still reaches the new company's route when the home page's code loads slowly", async () => {
    currentId = "A";
    prefs.B = { last_route: "/dms/tags" };
    const { router, store } = await startAt("/ais/accounts", routesWith(<SlowHome />));
    await waitFor(() => expect(store.get(currentCompanyIdAtom)).toBe("A"));
    await act(() => store.set(currentCompanyIdAtom, "B"));
    await waitFor(() => expect(where(router)).toBe("/dms/tags"));
    await waitFor(() => expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("dms /dms/tags"));
  });

  it("leaves the previous company's page out of the next company's tabs and never builds it for that company", async () => {
    currentId = "A";
    const built: string[] = [];
    function DmsPage() {
      const id = useAtomValue(currentCompanyIdAtom);
      useEffect(() => void built.push(id ?? "-"), [id]);
      return <h1>dms page</h1>;
    }
    // The way home waits on its loader: the router keeps showing the previous company's page meanwhile.
    let openHome: () => void = () => undefined;
    const homeHeld = new Promise<null>((resolve) => (openHome = () => resolve(null)));
    const tree: RouteObject[] = [
      {
        path: "/",
        element: <MainLayout />,
        children: [
          { index: true, element: <Page name="home" />, loader: () => homeHeld },
          { path: "dms/*", element: <DmsPage /> },
        ],
      },
    ];
    const { store } = await startAt("/dms/tags", tree);
    await screen.findByText("dms page");
    await waitFor(() => expect(store.get(tabsAtom).map((tab) => tab.path)).toContain("/dms"));

    currentId = "B";
    await act(() => host.push("main:refresh"));
    await waitFor(() => expect(host.calls.some((call) => call.cmd === "get_ui_prefs" && call.args.companyId === "B")).toBe(true));
    await waitFor(() => expect(store.get(tabsReadyAtom)).toBe(true));
    await act(async () => openHome());
    await waitFor(() => expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("home /"));
    expect(store.get(tabsAtom).map((tab) => tab.path)).not.toContain("/dms");
    expect(built).toEqual(["A"]);
  });

  it("rebuilds the page area for the new company", async () => {
    currentId = "A";
    const { store } = await startAt("/ais/accounts");
    await waitFor(() => expect(store.get(currentCompanyIdAtom)).toBe("A"));
    const before = await screen.findByRole("heading", { level: 1, name: "ais /ais/accounts" });
    await act(() => store.set(currentCompanyIdAtom, "B"));
    await waitFor(() => expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("home /"));
    expect(before).not.toBeInTheDocument();
  });

  it("on main:refresh reloads the session and follows a company saved by the login window", async () => {
    currentId = "A";
    prefs.B = { last_route: "/ais/ledger" };
    const { router, store } = await startAt("/ais/accounts");
    await waitFor(() => expect(store.get(currentCompanyIdAtom)).toBe("A"));
    store.set(selectedDocumentAtom, { id: "d1" } as DmsDocument);
    store.set(reportsTrialBalanceAtom, readTrialBalance([]));

    currentId = "B";
    await act(() => host.push("main:refresh"));
    await waitFor(() => expect(where(router)).toBe("/ais/ledger"));
    expect(store.get(currentCompanyIdAtom)).toBe("B");
    expect(store.get(selectedDocumentAtom)).toBeNull();
    expect(store.get(reportsTrialBalanceAtom)).toBeNull();
  });
});

describe("viewer visibility", () => {
  it("takes the host's answer at start and every pip:visibility event", async () => {
    pipVisible = true;
    const { store } = await startAt("/");
    await waitFor(() => expect(store.get(pipOpenAtom)).toBe(true));
    await act(() => host.push("pip:visibility", false));
    expect(store.get(pipOpenAtom)).toBe(false);
    await act(() => host.push("pip:visibility", true));
    expect(store.get(pipOpenAtom)).toBe(true);
  });
});

describe("session load", () => {
  it("builds the page once the session is loaded and again after a hand-over, so its loads know the company", async () => {
    currentId = "A";
    let answer: (id: string) => void = () => undefined;
    host.on("get_current_company_id", () => new Promise<string>((resolve) => (answer = resolve)));
    const seen: (string | null)[] = [];
    function CompanyPage() {
      const id = useAtomValue(currentCompanyIdAtom);
      useEffect(() => void seen.push(id), [id]);
      return <h1>company page</h1>;
    }
    renderRoutes([{ path: "/", element: <MainLayout />, children: [{ path: "dms/*", element: <CompanyPage /> }] }], "/dms/tags");
    await waitFor(() => expect(host.calls.some((call) => call.cmd === "get_current_company_id")).toBe(true));
    expect(screen.queryByText("company page")).toBeNull();
    await act(async () => answer("A"));
    await screen.findByText("company page");
    expect(seen).toEqual(["A"]);

    // A session handed over again resets the modules' state: the page is built afresh and loads again.
    await act(() => host.push("main:refresh"));
    await waitFor(() => expect(host.calls.filter((call) => call.cmd === "get_current_company_id")).toHaveLength(2));
    await act(async () => answer("A"));
    await waitFor(() => expect(seen).toEqual(["A", "A"]));
  });

  it("builds no page while nobody is signed in, and builds it once a sign-in hands the session over", async () => {
    let signedIn = false;
    host.on("get_user", () => (signedIn ? user() : null));
    const { store } = await startAt("/");
    await waitFor(() => expect(store.get(sessionLoadsAtom)).toBe(1));
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(screen.queryByRole("heading", { level: 1 })).toBeNull();

    signedIn = true;
    await act(() => host.push("main:refresh"));
    await screen.findByRole("heading", { level: 1, name: "home /" });
  });
});
