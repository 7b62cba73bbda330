// @vitest-environment node
import { hexDigits, hexToRgb, rgbToHex, tintColor } from "../../src/kit/colourFormats";

describe("a token's colour in file formats", () => {
  it.each([
    ["#1e293b", "1E293B", [30, 41, 59]],
    ["#ffffff", "FFFFFF", [255, 255, 255]],
    ["#000000", "000000", [0, 0, 0]],
    ["#0f6e56", "0F6E56", [15, 110, 86]],
  ] as const)("%s is %s and %j", (colour, digits, rgb) => {
    expect(hexDigits(colour)).toBe(digits);
    expect(hexToRgb(colour)).toEqual(rgb);
    expect(rgbToHex(rgb)).toBe(digits);
  });
});

describe("tintColor", () => {
  it.each([
    ["#000000", 1, [0, 0, 0]],
    ["#000000", 0, [255, 255, 255]],
    ["#6366f1", 0.14, [233, 234, 253]],
    ["#ffffff", 0.5, [255, 255, 255]],
    ["#102030", 0.5, [136, 144, 152]],
  ] as const)("%s at %s", (colour, p, rgb) => {
    expect(tintColor(colour, p)).toEqual(rgb);
  });
});
