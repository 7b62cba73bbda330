// The colour filters of a scan, and the same filters computed on pixels for canvases that
// ignore `filter` (WebKitGTK): sRGB, the filter-effects formulas, left to right, clamped.
export const SCAN_FILTERS = [
  { key: "none", label: "Normal", css: "none" },
  { key: "grayscale", label: "B&W", css: "grayscale(1)" },
  { key: "sepia", label: "Sepia", css: "sepia(.75)" },
  { key: "contrast", label: "Contrast", css: "contrast(1.5) brightness(1.05)" },
  { key: "vivid", label: "Vivid", css: "saturate(1.8) contrast(1.1)" },
] as const;

export type ScanFilterKey = (typeof SCAN_FILTERS)[number]["key"];

export const scanFilter = (key: string) => SCAN_FILTERS.find((filter) => filter.key === key) ?? SCAN_FILTERS[0];

type Step = (rgb: [number, number, number]) => [number, number, number];

const matrix =
  (m: number[]): Step =>
  ([r, g, b]) => [m[0] * r + m[1] * g + m[2] * b, m[3] * r + m[4] * g + m[5] * b, m[6] * r + m[7] * g + m[8] * b];

const STEPS: Record<string, (a: number) => Step> = {
  grayscale: (amount) => {
    const s = 1 - Math.min(1, amount);
    return matrix([
      0.2126 + 0.7874 * s, 0.7152 - 0.7152 * s, 0.0722 - 0.0722 * s,
      0.2126 - 0.2126 * s, 0.7152 + 0.2848 * s, 0.0722 - 0.0722 * s,
      0.2126 - 0.2126 * s, 0.7152 - 0.7152 * s, 0.0722 + 0.9278 * s,
    ]);
  },
  sepia: (amount) => {
    const s = 1 - Math.min(1, amount);
    return matrix([
      0.393 + 0.607 * s, 0.769 - 0.769 * s, 0.189 - 0.189 * s,
      0.349 - 0.349 * s, 0.686 + 0.314 * s, 0.168 - 0.168 * s,
      0.272 - 0.272 * s, 0.534 - 0.534 * s, 0.131 + 0.869 * s,
    ]);
  },
  saturate: (a) =>
    matrix([
      0.213 + 0.787 * a, 0.715 - 0.715 * a, 0.072 - 0.072 * a,
      0.213 - 0.213 * a, 0.715 + 0.285 * a, 0.072 - 0.072 * a,
      0.213 - 0.213 * a, 0.715 - 0.715 * a, 0.072 + 0.928 * a,
    ]),
  contrast: (a) => (rgb) => rgb.map((c) => (c - 0.5) * a + 0.5) as [number, number, number],
  brightness: (a) => (rgb) => rgb.map((c) => c * a) as [number, number, number],
};

const clamp01 = (v: number) => (v < 0 ? 0 : v > 1 ? 1 : v);

/** The steps of a filter text such as "contrast(1.5) brightness(1.05)"; unknown functions are an error. */
export function parseFilter(css: string): Step[] {
  if (css.trim() === "none") return [];
  return [...css.matchAll(/([a-z]+)\(\s*([\d.]+)\s*\)/g)].map(([, name, value]) => {
    const make = STEPS[name];
    if (!make) throw new Error(`unsupported filter ${name}`);
    return make(Number(value));
  });
}

/** In place on RGBA bytes; alpha is left as it is. */
export function filterPixels(data: Uint8ClampedArray, css: string): void {
  const steps = parseFilter(css);
  if (steps.length === 0) return;
  for (let i = 0; i < data.length; i += 4) {
    let rgb: [number, number, number] = [data[i] / 255, data[i + 1] / 255, data[i + 2] / 255];
    for (const step of steps) rgb = step(rgb).map(clamp01) as [number, number, number];
    data[i] = Math.round(rgb[0] * 255);
    data[i + 1] = Math.round(rgb[1] * 255);
    data[i + 2] = Math.round(rgb[2] * 255);
  }
}
