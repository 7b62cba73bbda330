import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { GlobalContextMenu } from "../../src/shell/menus";
import { menuModules, recentModules, visitPath } from "../../src/shell/menus/windowMenuRules";

describe("recent paths", () => {
  it("puts a visit first, once, skips home and keeps six", () => {
    const visits = ["/a", "/b", "/", "/a", "/c", "/d", "/e", "/f", "/g"];
    expect(visits.reduce(visitPath, [] as string[])).toEqual(["/g", "/f", "/e", "/d", "/c", "/a"]);
  });

  it.each([
    ["after /ais and another page, AI Studio is recent", ["/dms", "/ais"], "/dms", ["AI Studio"]],
    ["on /ais itself there is no recent module", ["/ais"], "/ais", []],
    ["sub-pages of modules do not count", ["/x", "/ais/entries", "/hr"], "/x", ["HR"]],
    ["at most four", ["/x", "/dashboard", "/finance", "/hr", "/inventory", "/security"], "/x", ["Dashboard", "Finance", "HR", "Inventory"]],
  ])("%s", (_name, recent, current, expected) => {
    expect(recentModules(recent, current, menuModules).map((module) => module.label)).toEqual(expected);
  });
});

function Harness() {
  const [path, setPath] = useState("/dms");
  const [visits, setVisits] = useState<(string | number)[]>([]);
  const navigate = (to: string | number) => {
    setVisits((list) => [...list, to]);
    if (typeof to === "string") setPath(to.split("?")[0]);
  };
  return (
    <>
      <p data-testid="plain">page text</p>
      <input aria-label="field" />
      <output data-testid="visits">{visits.join(" ")}</output>
      <GlobalContextMenu currentPath={path} navigate={navigate} />
    </>
  );
}

describe("GlobalContextMenu", () => {
  it("leaves right clicks in text fields to the web view", () => {
    render(<Harness />);
    const event = fireEvent.contextMenu(screen.getByLabelText("field"));
    expect(event).toBe(true);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("opens elsewhere, runs an entry with the current path and closes", async () => {
    render(<Harness />);
    expect(fireEvent.contextMenu(screen.getByTestId("plain"), { clientX: 20, clientY: 30 })).toBe(false);
    await userEvent.click(screen.getByRole("menuitem", { name: /New Entry/ }));
    expect(screen.getByTestId("visits")).toHaveTextContent("/dms?new=entry");
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("closes on Escape and on a press outside", async () => {
    render(<Harness />);
    fireEvent.contextMenu(screen.getByTestId("plain"));
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("menu")).toBeNull();
    fireEvent.contextMenu(screen.getByTestId("plain"));
    fireEvent.mouseDown(screen.getByTestId("plain"));
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("shows recent modules once another page is open", () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    render(<Harness />);
    const openModules = () => {
      fireEvent.contextMenu(screen.getByTestId("plain"));
      fireEvent.mouseEnter(screen.getByRole("menuitem", { name: /Modules/ }).parentElement!);
      act(() => vi.advanceTimersByTime(60));
      const submenu = screen.getAllByRole("menu")[1];
      return { submenu, labels: within(submenu).getAllByRole("menuitem").map((item) => item.textContent) };
    };
    const all = menuModules.map((module) => module.label);

    const first = openModules();
    expect(within(first.submenu).queryByText("Recent")).toBeNull();
    expect(first.labels).toEqual(all);
    fireEvent.click(within(first.submenu).getByRole("menuitem", { name: "AI Studio" }));

    const onAis = openModules();
    expect(within(onAis.submenu).queryByText("Recent")).toBeNull();
    expect(onAis.labels).toEqual(all.filter((label) => label !== "AI Studio"));
    fireEvent.click(screen.getAllByRole("menuitem", { name: /^Settings/ })[0]);

    const elsewhere = openModules();
    expect(within(elsewhere.submenu).getByText("Recent")).toBeInTheDocument();
    expect(elsewhere.labels).toEqual(["AI Studio", ...all]);
    vi.useRealTimers();
  });
});

describe("the Modules submenu near the window's bottom", () => {
  afterEach(() => vi.restoreAllMocks());

  it("is moved up so its last entry stays inside the window", () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const rowTop = window.innerHeight - 60;
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
      const top = this.classList.contains("vesk-menu-row") ? rowTop : 0;
      return { left: 100, right: 300, top, bottom: top + 30, width: 200, height: 30, x: 100, y: top, toJSON: () => ({}) } as DOMRect;
    });
    vi.spyOn(HTMLElement.prototype, "offsetHeight", "get").mockImplementation(function (this: HTMLElement) {
      return this.classList.contains("vesk-submenu") ? 300 : 30;
    });
    render(<Harness />);
    fireEvent.contextMenu(screen.getByTestId("plain"));
    fireEvent.mouseEnter(screen.getByRole("menuitem", { name: /Modules/ }).parentElement!);
    act(() => vi.advanceTimersByTime(60));
    const submenu = screen.getAllByRole("menu")[1];
    const top = parseFloat(submenu.style.top);
    expect(rowTop + top + 300).toBeLessThanOrEqual(window.innerHeight - 12);
    expect(rowTop + top).toBeGreaterThanOrEqual(12);
    vi.useRealTimers();
  });
});
