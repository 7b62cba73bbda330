// The program's design values, in one place for TSX (these constants) and CSS (the same values as
// custom properties on the document's root, `var(--vesk-…)`), so a face or a colour changes once.

/** Font stacks. Every named face is bundled (see fonts.ts); the rest of each stack is a fallback. */
export const FONTS = {
  /** Body text of the frame, the books and the library. */
  sans: "'Instrument Sans', 'DM Sans', system-ui, sans-serif",
  /** Headings and the journal screens. */
  display: "'Outfit', system-ui, sans-serif",
  /** Figures in tables and statements. */
  mono: "'IBM Plex Mono', 'DM Mono', monospace",
  /** The lighter figures of the journal and capture screens. */
  monoLight: "'DM Mono', monospace",
  arabic: "Cairo, 'Arabic Typesetting', 'Noto Sans Arabic', 'Segoe UI', sans-serif",
} as const;

export const COLOURS = {
  text: "#111827",
  muted: "#6b7280",
  faint: "#9ca3af",
  border: "#e5e7eb",
  surface: "#ffffff",
  subtle: "#f9fafb",
  accent: "#2d2d2d",
  danger: "#dc2626",
  dangerSurface: "#fef2f2",
  success: "#059669",
  warning: "#d97706",
  backdrop: "rgba(15, 23, 42, 0.45)",
} as const;

/** Spacing steps in pixels. */
export const SPACE = { xs: 4, sm: 8, md: 12, lg: 16, xl: 24 } as const;

export const RADIUS = { sm: 6, md: 8, lg: 10, xl: 14 } as const;

const kebab = (name: string) => name.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`);

/** The values as CSS custom properties: --vesk-font-sans, --vesk-colour-danger, --vesk-space-md, --vesk-radius-lg… */
export function tokenProperties(): Record<string, string> {
  const properties: Record<string, string> = {};
  const add = (group: string, values: Record<string, string | number>, unit = "") => {
    for (const [name, value] of Object.entries(values)) properties[`--vesk-${group}-${kebab(name)}`] = `${value}${typeof value === "number" ? unit : ""}`;
  };
  add("font", FONTS);
  add("colour", COLOURS);
  add("space", SPACE, "px");
  add("radius", RADIUS, "px");
  return properties;
}

const STYLE_ID = "vesk-design-tokens";

/** Puts the custom properties on the document's root once; the stylesheets read them with var(). */
export function installDesignTokens(doc: Document = document): void {
  if (doc.getElementById(STYLE_ID)) return;
  const style = doc.createElement("style");
  style.id = STYLE_ID;
  const body = Object.entries(tokenProperties())
    .map(([name, value]) => `${name}: ${value};`)
    .join(" ");
  style.textContent = `:root { ${body} }`;
  doc.head.appendChild(style);
}
