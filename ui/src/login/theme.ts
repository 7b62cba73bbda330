// The login window's look: one grey scale, two font stacks and the small label style.
import type { CSSProperties } from "react";

export const grey = {
  50: "#f9fafb",
  100: "#f3f4f6",
  200: "#e5e7eb",
  400: "#9ca3af",
  500: "#6b7280",
  600: "#4b5563",
  700: "#374151",
  800: "#1f2937",
  900: "#111827",
  950: "#0a0c10",
} as const;

export const errorRed = "#ef4444";

export const textFont = "'Outfit', 'Instrument Sans', system-ui, sans-serif";
export const monoFont = "'IBM Plex Mono', 'DM Mono', 'Fira Code', monospace";

export const labelStyle: CSSProperties = {
  fontFamily: monoFont,
  fontSize: 10,
  fontWeight: 500,
  color: grey[400],
  textTransform: "uppercase",
  letterSpacing: "0.12em",
};
