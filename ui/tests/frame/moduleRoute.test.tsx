import { act, fireEvent, screen } from "@testing-library/react";
import type { ComponentType } from "react";
import { createModuleRoute, ModuleLayout, type PageTree } from "../../src/shell/routing/moduleRoute";
import { mainRoutes } from "../../src/app/routes";
import { chromeHandlers } from "./chromeHandlers";
import { user } from "./factories";
import { installFakeHost, type FakeHost } from "../support/fakeHost";
import { renderRoutes, where } from "./renderFrame";

const page = (text: string): (() => Promise<ComponentType>) => () => Promise.resolve(() => <h1>{text}</h1>);

const pages: PageTree = {
  "./pages/index.tsx": page("module home"),
  "./pages/accounts/index.tsx": page("accounts"),
  "./pages/test/projects/[projectId]/tasks/[taskId].tsx": page("task"),
  "./pages/test/optional/[[id]].tsx": page("optional"),
  "./pages/test/docs/[...slug].tsx": page("docs"),
  "./pages/places/index copy.tsx": page("places copy"),
  "./pages/accounts/data.ts": () => Promise.resolve(undefined),
  "./pages/broken/index.tsx": () =>
    Promise.resolve(() => {
      throw new Error("render failure");
    }),
};

const withError: PageTree = { ...pages, "./pages/error/index.tsx": page("module error page") };

function renderModule(tree: PageTree, path: string) {
  return renderRoutes([createModuleRoute({ path: "/m", Layout: ModuleLayout, pages: tree })], path);
}

describe("module routes from page files", () => {
  it.each([
    ["/m", "module home"],
    ["/m/accounts", "accounts"],
    ["/m/test/projects/7/tasks/9", "task"],
    ["/m/test/optional", "optional"],
    ["/m/test/optional/3", "optional"],
    ["/m/test/docs/a/b/c", "docs"],
    ["/m/places/index copy", "places copy"],
  ])("%s shows %j", async (path, heading) => {
    renderModule(pages, path);
    expect(await screen.findByRole("heading", { name: heading })).toBeInTheDocument();
  });

  it.each([
    ["without an error page", pages, "/m/nowhere", "404 - Page Not Found"],
    ["with an error page", withError, "/m/nowhere", "module error page"],
    ["with an error page", withError, "/m/error", "module error page"],
  ])("%s: %s shows %j", async (_case, tree, path, heading) => {
    renderModule(tree, path);
    expect(await screen.findByRole("heading", { name: heading })).toBeInTheDocument();
  });

  it.each(["/m/accounts/data", "/m/broken"])("%s, a file without a working page, shows the module's failure", async (path) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    renderModule(pages, path);
    expect(await screen.findByRole("heading", { name: "Something went wrong" })).toBeInTheDocument();
    vi.restoreAllMocks();
  });
});

describe("a page that fails while drawing", () => {
  // Throws while `failing` is set, as a page does while its data is broken.
  let failing = true;
  const flaky: PageTree = {
    ...pages,
    "./pages/flaky/index.tsx": () =>
      Promise.resolve(() => {
        if (failing) throw new Error("render failure");
        return <h1>flaky page</h1>;
      }),
  };
  beforeEach(() => {
    failing = true;
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
  });
  afterEach(() => vi.restoreAllMocks());

  it.each<[string, (router: ReturnType<typeof renderModule>["router"]) => Promise<void>]>([
    [
      "Retry draws it again in place",
      async () => {
        fireEvent.click(screen.getByRole("button", { name: "Retry" }));
      },
    ],
    [
      "leaving and coming back draws it again",
      async (router) => {
        await act(() => router.navigate("/m/accounts"));
        await screen.findByRole("heading", { name: "accounts" });
        await act(() => router.navigate("/m/flaky"));
      },
    ],
  ])("offers Retry; once mended, %s", async (_case, recover) => {
    const { router } = renderModule(flaky, "/m/flaky");
    await screen.findByRole("heading", { name: "Something went wrong" });
    expect(screen.getByRole("button", { name: "Retry" })).toBeInTheDocument();
    failing = false;
    await recover(router);
    expect(await screen.findByRole("heading", { name: "flaky page" })).toBeInTheDocument();
    expect(where(router)).toBe("/m/flaky");
  });
});

describe("main route tree", () => {
  let host: FakeHost;
  beforeEach(() => {
    // Signed in: the frame builds no page for nobody.
    host = installFakeHost({
      get_user: () => user(),
      get_companies: () => null,
      get_current_company_id: () => null,
      get_user_access: () => null,
      bootstrap_auth: () => null,
      is_pip_visible: () => false,
      hide_pip_window: () => null,
      show_pip_window: () => null,
      ...chromeHandlers,
    });
  });
  afterEach(() => host.uninstall());

  it.each([
    ["/settings", "/settings/profile"],
    ["/settings/users", "/settings/members"],
    ["/settings/workspace", "/settings/members"],
  ])("%s redirects to %s, replacing the entry", async (path, target) => {
    const { router } = renderRoutes(mainRoutes, path);
    // The settings pages load lazily; a loaded machine can take more than the default second.
    await vi.waitFor(() => expect(where(router)).toBe(target), { timeout: 5000 });
    expect(router.state.historyAction).toBe("REPLACE");
  });

  it.each([
    ["/ais", "Journal Entries"],
    ["/ais/fiscal-year", "Fiscal Years"],
    ["/ais/recurring", "Open PiP"],
    ["/ais/settings", "Open PiP"],
    ["/dms", "Documents"],
    ["/dms/main/view/42", "No document selected"],
    ["/dms/permissions", "Accès DMS"],
    ["/dms/roles", "Accès DMS"],
    ["/dms/places", "Storage"],
    ["/dms/places/index copy", "Emplacements d'archive"],
    ["/dms/storage-sync", "404 - Page Not Found"],
    ["/stock", "New Article"],
    ["/stock/articles", "New Article"],
    ["/stock/balance", "Stock Balance"],
    ["/stock/settings", "404 - Page Not Found"],
    ["/stock/articles/components/ArticleDetail", "404 - Page Not Found"],
    ["/stock/movements", "Stock Movements"],
    ["/stock/receipts", "Stock Receipts"],
    ["/stock/sales", "Stock Sales"],
    ["/stock/receipts/components/ReceiptList", "404 - Page Not Found"],
    ["/cms/posts/5/edit", "Edit Post"],
    ["/finance", "404 - Page Not Found"],
  ])("%s shows %j", async (path, text) => {
    renderRoutes(mainRoutes, path);
    // A module's first page loads its code on demand; a loaded machine can take more than a second.
    expect(await screen.findByText(text, { selector: "h1, button" }, { timeout: 10_000 })).toBeInTheDocument();
  });
});
