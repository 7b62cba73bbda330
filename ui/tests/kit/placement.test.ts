// @vitest-environment node
import { placeAtPoint, placeBelow, placeBeside } from "../../src/kit/placement";

const viewport = { width: 1000, height: 800 };
const menu = { width: 200, height: 300 };

describe("a menu at the pointer", () => {
  it.each([
    ["room everywhere: at the pointer", { x: 100, y: 100 }, { x: 100, y: 100 }],
    ["10 px from the right edge: left of the pointer", { x: 990, y: 100 }, { x: 790, y: 100 }],
    ["at the bottom: above the pointer", { x: 100, y: 790 }, { x: 100, y: 490 }],
    ["exactly touching the margin stays", { x: 792, y: 492 }, { x: 792, y: 492 }],
    ["one pixel past the margin flips", { x: 793, y: 493 }, { x: 593, y: 193 }],
  ])("%s", (_name, at, expected) => {
    expect(placeAtPoint(at, menu, viewport, { margin: 8, minEdge: 4 })).toEqual(expected);
  });

  it("pushes a menu larger than both sides to 4 px from the top and left", () => {
    expect(placeAtPoint({ x: 150, y: 200 }, { width: 900, height: 790 }, viewport, { margin: 8, minEdge: 4 })).toEqual({ x: 4, y: 4 });
  });

  it("the tab menus keep 6 px and are not clamped", () => {
    expect(placeAtPoint({ x: 100, y: 795 }, { width: 208, height: 900 }, viewport, { margin: 6 })).toEqual({ x: 100, y: -105 });
  });
});

describe("a submenu or tooltip beside its anchor", () => {
  const entry = (right: number, top: number) => ({ left: right - 200, right, top, bottom: top + 30 });
  it.each([
    ["room on the right", entry(700, 100), { width: 280, height: 200 }, { x: 700, y: 100, side: "right" }],
    ["past the right edge: on the left", entry(710, 100), { width: 280, height: 200 }, { x: 230, y: 100, side: "left" }],
    ["near the bottom: moved up to end inside", entry(700, 700), { width: 200, height: 300 }, { x: 700, y: 488, side: "right" }],
    ["taller than the window: from the top margin", entry(700, 700), { width: 200, height: 900 }, { x: 700, y: 12, side: "right" }],
  ] as const)("%s", (_name, anchor, box, expected) => {
    expect(placeBeside(anchor, box, viewport, 12)).toEqual(expected);
  });

  it("a tooltip is centred on its anchor and kept inside", () => {
    expect(placeBeside({ left: 0, right: 52, top: 100, bottom: 132 }, { width: 80, height: 24 }, viewport, 4, "centre")).toEqual({ x: 52, y: 104, side: "right" });
    expect(placeBeside({ left: 0, right: 52, top: 0, bottom: 10 }, { width: 80, height: 24 }, viewport, 4, "centre")).toEqual({ x: 52, y: 4, side: "right" });
  });
});

describe("a list under its field", () => {
  it.each([
    ["room below", { left: 100, right: 300, top: 100, bottom: 130 }, { x: 100, y: 130, maxHeight: 662, side: "below" }],
    ["last line of the window: above", { left: 100, right: 300, top: 700, bottom: 730 }, { x: 100, y: 460, maxHeight: 692, side: "above" }],
    ["at the right edge: moved left", { left: 900, right: 980, top: 100, bottom: 130 }, { x: 792, y: 130, maxHeight: 662, side: "below" }],
  ])("%s", (_name, anchor, expected) => {
    expect(placeBelow(anchor, { width: 200, height: 240 }, viewport, 8)).toEqual(expected);
  });
});
