// Colours of the settings pages.
import type { Tint } from "./sampleData";

export const ink = { 900: "#111827", 700: "#374151", 500: "#6b7280", 400: "#9ca3af", 200: "#e5e7eb", 100: "#f3f4f6", 50: "#f9fafb" };

export const tints: Record<Tint, { fg: string; bg: string; solid: string }> = {
  emerald: { fg: "#047857", bg: "#ecfdf5", solid: "#10b981" },
  blue: { fg: "#1d4ed8", bg: "#eff6ff", solid: "#3b82f6" },
  amber: { fg: "#b45309", bg: "#fffbeb", solid: "#f59e0b" },
  red: { fg: "#b91c1c", bg: "#fef2f2", solid: "#ef4444" },
  gray: { fg: "#374151", bg: "#f3f4f6", solid: "#6b7280" },
};
