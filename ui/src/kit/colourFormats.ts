// A design token's "#rrggbb" in the forms file formats take, so exports draw with the same values
// as the screens instead of repeating them.

/** "#rrggbb" → "RRGGBB": workbook cells and Word parts. */
export function hexDigits(colour: string): string {
  return colour.replace(/^#/, "").toUpperCase();
}

/** "#rrggbb" → [r, g, b] from 0 to 255: PDF pens and fills. */
export function hexToRgb(colour: string): [number, number, number] {
  const n = parseInt(colour.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

export function rgbToHex([r, g, b]: readonly [number, number, number]): string {
  return [r, g, b].map((c) => c.toString(16).padStart(2, "0").toUpperCase()).join("");
}

/** The colour mixed with white: p = 1 keeps it, p = 0 gives white. */
export function tintColor(colour: string, p: number): [number, number, number] {
  const [r, g, b] = hexToRgb(colour);
  const mix = (c: number) => Math.round(c * p + 255 * (1 - p));
  return [mix(r), mix(g), mix(b)];
}
