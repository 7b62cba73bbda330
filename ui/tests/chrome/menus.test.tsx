import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { GlobalContextMenu, placeMenu } from "../../src/shell/menus";
import { submenuOnLeft } from "../../src/shell/menus/menuPlacement";
import { menuModules, recentModules, visitPath } from "../../src/shell/menus/windowMenuRules";

const viewport = { width: 1000, height: 800 };
const menu = { width: 200, height: 300 };

describe("menu placement", () => {
  it.each([
    ["room everywhere: at the pointer", { x: 100, y: 100 }, { x: 100, y: 100 }],
    ["10 px from the right edge: left of the pointer", { x: 990, y: 100 }, { x: 790, y: 100 }],
    ["at the bottom: above the pointer", { x: 100, y: 790 }, { x: 100, y: 490 }],
    ["exactly touching the margin stays", { x: 792, y: 492 }, { x: 792, y: 492 }],
    ["one pixel past the margin flips", { x: 793, y: 493 }, { x: 593, y: 193 }],
  ])("%s", (_name, at, expected) => {
    expect(placeMenu(at, menu, viewport, { margin: 8, minEdge: 4 })).toEqual(expected);
  });

  it("pushes a menu larger than both sides to 4 px from the top and left", () => {
    expect(placeMenu({ x: 150, y: 200 }, { width: 900, height: 790 }, viewport, { margin: 8, minEdge: 4 })).toEqual({ x: 4, y: 4 });
  });

  it("the tab menus keep 6 px and are not clamped", () => {
    expect(placeMenu({ x: 100, y: 795 }, { width: 208, height: 900 }, viewport, { margin: 6 })).toEqual({ x: 100, y: -105 });
  });

  it.each([
    [700, 280, false],
    [710, 280, true],
  ])("a submenu beside an entry ending at %i opens on the left: %s", (right, width, left) => {
    expect(submenuOnLeft(right, width, 1000)).toBe(left);
  });
});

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
