// The login window's look: one grey scale, two font stacks and the small label style.
import type { CSSProperties } from "react";
import { COLOURS, FONTS } from "../kit/tokens";

export const grey = {
  50: COLOURS.subtle,
  100: COLOURS.grey100,
  200: COLOURS.border,
  400: COLOURS.faint,
  500: COLOURS.muted,
  600: COLOURS.grey600,
  700: COLOURS.grey700,
  800: COLOURS.grey800,
  900: COLOURS.text,
  950: "#0a0c10",
} as const;

export const errorRed = COLOURS.red500;

// Outfit draws only where the system has it; else the Instrument Sans this window embeds.
export const textFont = "'Outfit', 'Instrument Sans', system-ui, sans-serif";
export const monoFont = FONTS.mono;

export const labelStyle: CSSProperties = {
  fontFamily: monoFont,
  fontSize: 10,
  fontWeight: 500,
  color: grey[400],
  textTransform: "uppercase",
  letterSpacing: "0.12em",
};
