// The sample receipt (blue above yellow) as the main window's document view and the viewer window
// draw it: where each shows it, and whether it shows there.
import type { DesktopDriver, WindowInfo } from "./desktopDriver";

type Rect = [number, number, number, number];
type Colour = { r: number; g: number; b: number };

const isBlue = ({ r, g, b }: Colour) => b > 0.7 && r < 0.3 && g < 0.5;
const isYellow = ({ r, g, b }: Colour) => r > 0.8 && g > 0.6 && b < 0.3;

/** Boxes over the receipt's blue and yellow halves, from each window's top-left corner. */
export const receiptIn: Record<"main" | "viewer", [Rect, Rect]> = {
  main: [
    [335, 344, 24, 10],
    [335, 360, 24, 10],
  ],
  viewer: [
    [190, 100, 20, 8],
    [190, 118, 20, 8],
  ],
};

export async function showsReceipt(app: DesktopDriver, win: WindowInfo, [top, bottom]: [Rect, Rect]): Promise<boolean> {
  return isBlue(await app.colour(win, top)) && isYellow(await app.colour(win, bottom));
}
