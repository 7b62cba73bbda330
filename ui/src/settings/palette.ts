// Colours of the settings pages.
import type { Tint } from "./sampleData";
import { COLOURS } from "../kit/tokens";

export const ink = { 900: COLOURS.text, 700: COLOURS.grey700, 500: COLOURS.muted, 400: COLOURS.faint, 200: COLOURS.border, 100: COLOURS.grey100, 50: COLOURS.subtle };

export const tints: Record<Tint, { fg: string; bg: string; solid: string }> = {
  emerald: { fg: COLOURS.emerald700, bg: COLOURS.emerald50, solid: COLOURS.emerald500 },
  blue: { fg: COLOURS.blue700, bg: COLOURS.blue50, solid: COLOURS.blue500 },
  amber: { fg: COLOURS.amber700, bg: COLOURS.amber50, solid: COLOURS.amber500 },
  red: { fg: COLOURS.red700, bg: COLOURS.dangerSurface, solid: COLOURS.red500 },
  gray: { fg: COLOURS.grey700, bg: COLOURS.grey100, solid: COLOURS.muted },
};
