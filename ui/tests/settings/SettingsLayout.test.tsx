import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createMemoryRouter, RouterProvider } from "react-router-dom";
import { SettingsLayout, settingsPages } from "../../src/settings";
import "../../src/shell/i18n";

function renderAt(path: string) {
  const router = createMemoryRouter(
    [
      {
        path: "/settings",
        element: <SettingsLayout />,
        children: Object.entries(settingsPages).map(([name, Page]) => ({ path: name, element: <Page /> })),
      },
    ],
    { initialEntries: [path] },
  );
  render(<RouterProvider router={router} />);
  return router;
}

const nav = () => screen.getByRole("navigation", { name: "Settings" });

describe("settings layout", () => {
  it("lists thirteen pages in four groups and marks the current one", () => {
    renderAt("/settings/members");
    expect(within(nav()).getAllByRole("link")).toHaveLength(13);
    expect(within(nav()).getByRole("link", { name: "Members" })).toHaveAttribute("aria-current", "page");
    expect(screen.getByRole("heading", { name: "Members" })).toBeInTheDocument();
  });

  it.each([
    ["security", true],
    ["members", true],
    ["roles", true],
    ["permissions", true],
    ["departments", true],
    ["storage", true],
    ["backup", true],
    ["profile", false],
    ["general", false],
    ["about", false],
  ])("says on the %s page whether it shows sample data (%s)", (page, sample) => {
    renderAt(`/settings/${page}`);
    expect(screen.queryAllByText(/^Sample data: this page shows built-in examples/)).toHaveLength(sample ? 1 : 0);
  });

  it("answers the permissions' Save changes with nothing stored", async () => {
    renderAt("/settings/permissions");
    await userEvent.click(screen.getByRole("button", { name: "Save changes" }));
    expect(screen.getByRole("status")).toHaveTextContent(/on this page only: nothing was stored/);
  });

  it("narrows the navigation to matching items and hides empty groups", async () => {
    renderAt("/settings/profile");
    await userEvent.type(screen.getByRole("searchbox", { name: "Search" }), "sec");
    expect(within(nav()).getAllByRole("link").map((l) => l.textContent)).toEqual(["Security"]);
    expect(within(nav()).getAllByRole("group").map((g) => g.getAttribute("aria-label"))).toEqual(["Account"]);
  });

  it("says so when nothing matches, quoting the query as typed", async () => {
    renderAt("/settings/profile");
    await userEvent.type(screen.getByRole("searchbox", { name: "Search" }), " zzz");
    expect(within(nav()).queryAllByRole("link")).toHaveLength(0);
    expect(screen.getByText('No match for " zzz".')).toBeInTheDocument();
  });

  it("navigates to the page chosen in the list", async () => {
    const router = renderAt("/settings/profile");
    await userEvent.click(within(nav()).getByRole("link", { name: "Storage & Sync" }));
    expect(router.state.location.pathname).toBe("/settings/storage");
    expect(screen.getByText("1.11 GB of 5.00 GB")).toBeInTheDocument();
    expect(screen.getByText("22% used")).toBeInTheDocument();
  });
});
