import { describe, expect, it } from "vitest";
import { DegenerateQuadError, orderCorners, type Corners, type Point } from "../../src/modules/dms/capture/scan/corners";
import { clampCorner, clampPan, containedSize, dragRectHandle, pinchZoom, pointInTurnedBox } from "../../src/modules/dms/capture/scan/cropRules";
import { warpPixels } from "../../src/modules/dms/capture/scan/fallbackWarp";
import { applyHomography, computeHomography, solveLinearSystem8 } from "../../src/modules/dms/capture/scan/homography";
import { transformPlan, type Rotation } from "../../src/modules/dms/capture/scan/imageTransform";
import type { Pixels } from "../../src/modules/dms/capture/scan/pixels";

const pt = (x: number, y: number): Point => ({ x, y });

describe("orderCorners", () => {
  it.each([
    ["shuffled", [pt(90, 95), pt(10, 5), pt(5, 100), pt(100, 0)], [pt(10, 5), pt(100, 0), pt(90, 95), pt(5, 100)]],
    // (0, 10) and (10, 0) tie on x + y with (5, 5): the earlier point is top-left
    ["tied sums", [pt(5, 5), pt(10, 0), pt(10, 10), pt(0, 10)], [pt(5, 5), pt(10, 0), pt(10, 10), pt(0, 10)]],
  ])("%s", (_name, points, ordered) => {
    expect(orderCorners(points)).toEqual(ordered);
  });
});

describe("homography", () => {
  it("maps each output corner onto its photographed corner", () => {
    const rect = [pt(0, 0), pt(2100, 0), pt(2100, 2970), pt(0, 2970)];
    const photo = [pt(812.4, 301.7), pt(2950.2, 455.9), pt(2710.6, 2790.3), pt(601.1, 2633.8)];
    const h = computeHomography(rect, photo);
    rect.forEach((p, i) => {
      const mapped = applyHomography(h, p.x, p.y);
      expect(Math.abs(mapped.x - photo[i].x)).toBeLessThan(1e-6);
      expect(Math.abs(mapped.y - photo[i].y)).toBeLessThan(1e-6);
    });
  });

  it("does not throw on a singular system", () => {
    const zeros = Array.from({ length: 8 }, () => Array<number>(8).fill(0));
    expect(() => solveLinearSystem8(zeros, Array<number>(8).fill(1))).not.toThrow();
  });
});

// A 3 × 3 source whose red channel tells the pixels apart; green 0, blue 0, alpha 255.
const RED = [0, 100, 200, 30, 130, 230, 60, 160, 250];
const source: Pixels = {
  width: 3,
  height: 3,
  data: new Uint8ClampedArray(RED.flatMap((r) => [r, 0, 0, 255])),
};
const reds = (p: Pixels) => Array.from({ length: p.width * p.height }, (_, i) => p.data[i * 4]);
const alphas = (p: Pixels) => Array.from({ length: p.width * p.height }, (_, i) => p.data[i * 4 + 3]);

describe("fallback warp", () => {
  it("samples bilinearly, with +0.5 truncation", () => {
    // 1.6 wide → 2 × 2 output at 0.8 source pixels a step
    const out = warpPixels(source, [pt(0, 0), pt(1.6, 0), pt(1.6, 1.6), pt(0, 1.6)]);
    expect([out.width, out.height]).toEqual([2, 2]);
    // (1, 1) → (0.8, 0.8): 0·.04 + 100·.16 + 30·.16 + 130·.64 = 104
    expect(reds(out)).toEqual([0, 80, 24, 104]);
    expect(alphas(out)).toEqual([255, 255, 255, 255]);
  });

  it("leaves positions outside the source transparent", () => {
    const out = warpPixels(source, [pt(0, 0), pt(4, 0), pt(4, 4), pt(0, 4)]);
    expect(alphas(out)).toEqual([255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 0, 0, 0, 0]);
  });

  it("keeps a landscape page landscape, the right way round", () => {
    const out = warpPixels(source, [pt(0, 0), pt(3, 0), pt(3, 2), pt(0, 2)]);
    expect([out.width, out.height]).toEqual([3, 2]);
    expect(reds(out)).toEqual([0, 100, 200, 30, 130, 230]);
  });

  it.each([
    ["all corners together", [pt(5, 5), pt(5, 5), pt(5, 5), pt(5, 5)]],
    ["a line", [pt(0, 0), pt(100, 0), pt(100, 1), pt(0, 1)]],
  ])("refuses %s", (_name, corners) => {
    expect(() => warpPixels(source, corners as Corners)).toThrow(DegenerateQuadError);
  });
});

describe("rotation and mirror", () => {
  // A 2 × 3 picture: rows "ab", "cd", "ef"; each pixel centre is sent through the canvas transform.
  const layout = (rotation: Rotation, flipped: boolean) => {
    const plan = transformPlan(2, 3, rotation, flipped);
    const [a, b, c, d, e, f] = plan.matrix;
    const grid = Array.from({ length: plan.height }, () => Array<string>(plan.width).fill("?"));
    "abcdef".split("").forEach((name, i) => {
      const x = (i % 2) + 0.5;
      const y = Math.floor(i / 2) + 0.5;
      grid[Math.floor(b * x + d * y + f)][Math.floor(a * x + c * y + e)] = name;
    });
    return grid.map((row) => row.join(""));
  };

  it.each([
    [0, false, ["ab", "cd", "ef"]],
    [90, false, ["eca", "fdb"]],
    [180, false, ["fe", "dc", "ba"]],
    [270, false, ["bdf", "ace"]],
    [0, true, ["ba", "dc", "fe"]],
    [90, true, ["fdb", "eca"]],
    [180, true, ["ef", "cd", "ab"]],
    [270, true, ["ace", "bdf"]],
  ] as const)("rotation %i, mirrored %s", (rotation, flipped, rows) => {
    expect(layout(rotation, flipped)).toEqual(rows);
  });
});

describe("pointer rules", () => {
  it.each([
    ["top-left dragged past the bottom-right", "tl", pt(99, 99), { x: 90, y: 91, w: 5, h: 5 }],
    ["bottom-right dragged past the top-left", "br", pt(-20, -20), { x: 5, y: 4, w: 5, h: 5 }],
    ["top-right beyond the picture", "tr", pt(130, -10), { x: 5, y: 0, w: 95, h: 96 }],
  ] as const)("RECT: %s", (_name, handle, pointer, rect) => {
    const out = dragRectHandle({ x: 5, y: 4, w: 90, h: 92 }, handle, pointer);
    expect(out.x).toBeCloseTo(rect.x);
    expect(out.y).toBeCloseTo(rect.y);
    expect(out.w).toBeCloseTo(rect.w);
    expect(out.h).toBeCloseTo(rect.h);
  });

  it.each([
    ["a landscape capture in a wide, short view", 1920, 1080, 900, 440, { width: 782.2, height: 440 }],
    ["a landscape capture in a tall view", 1920, 1080, 400, 700, { width: 400, height: 225 }],
    ["a portrait capture", 1080, 1920, 900, 440, { width: 247.5, height: 440 }],
    ["a view not measured yet", 1920, 1080, 0, 0, { width: 0, height: 0 }],
  ] as const)("the edit view draws %s at its own aspect ratio", (_name, w, h, vw, vh, size) => {
    const out = containedSize(w, h, vw, vh);
    expect(out.width).toBeCloseTo(size.width, 1);
    expect(out.height).toBeCloseTo(size.height, 1);
  });

  // A 200 × 100 box drawn at twice its size about its centre (500, 300); the pointer is 40 px right
  // of and 20 px below the centre on screen.
  it.each([
    [0, { left: 300, top: 200, width: 400, height: 200 }, pt(120, 60)],
    [90, { left: 400, top: 100, width: 200, height: 400 }, pt(110, 30)],
    [180, { left: 300, top: 200, width: 400, height: 200 }, pt(80, 40)],
    [270, { left: 400, top: 100, width: 200, height: 400 }, pt(90, 70)],
  ] as const)("a pointer over a box turned by %i° lands on the box's own axes", (rotation, bounds, expected) => {
    const p = pointInTurnedBox(pt(540, 320), bounds, { width: 200, height: 100 }, rotation);
    expect(p.x).toBeCloseTo(expected.x);
    expect(p.y).toBeCloseTo(expected.y);
  });

  it("stops a custom corner at the picture's edge", () => {
    expect(clampCorner(pt(-40, 5000), 4096, 2160)).toEqual(pt(0, 2160));
  });

  it.each([
    [3, 100, 200, 4],
    [2, 100, 50, 1],
    [1.5, 100, 120, 1.8],
  ])("pinch from zoom %s, distance %i → %i gives %s", (zoom, before, after, result) => {
    expect(pinchZoom(zoom, before, after)).toBeCloseTo(result);
  });

  it.each([
    [1, pt(50, 50), pt(0, 0)],
    [2, pt(900, -900), pt(400, -300)],
  ])("pan at zoom %s", (zoom, pan, clamped) => {
    expect(clampPan(pan, zoom, 800, 600)).toEqual(clamped);
  });
});
