// The program's design values, in one place for TSX (these constants) and CSS (the same values as
// custom properties on the document's root, `var(--vesk-…)`), so a face or a colour changes once.

/** Font stacks. Every named face is bundled (see fonts.ts); the rest of each stack is a fallback. */
export const FONTS = {
  /** Body text of the frame, the books and the library. */
  sans: "'Instrument Sans', 'DM Sans', system-ui, sans-serif",
  /** Headings and the journal screens. */
  display: "'Outfit', system-ui, sans-serif",
  /**
   * Figures in tables and statements. Arabic letters in a figure column (its heading, a name) take
   * the bundled Arabic face: a monospaced face draws each letter in a cell of its own, apart.
   */
  mono: "'IBM Plex Mono', 'DM Mono', 'Noto Sans Arabic', monospace",
  /** The lighter figures of the journal and capture screens. */
  monoLight: "'DM Mono', 'Noto Sans Arabic', monospace",
  /** Right-to-left pages: Cairo and Arabic Typesetting where the system has them, then the bundled face. */
  arabic: "Cairo, 'Arabic Typesetting', 'Noto Sans Arabic', 'Segoe UI', sans-serif",
  /** Arabic names typed into the books' left-to-right forms: the bundled face, whatever the system has. */
  arabicField: "'Noto Sans Arabic', sans-serif",
} as const;

/**
 * The colour families the screens draw with, each from its lightest step (50) to its darkest (900):
 * the Tailwind-like greys and hues, `cool` (the bluish greys of the home and settings cards), `plain`
 * (pure greys, named by their channel) and `sand` (the warm greys of the stock and places screens).
 */
const SCALES = {
  grey50: "#f9fafb", grey100: "#f3f4f6", grey200: "#e5e7eb", grey300: "#d1d5db", grey400: "#9ca3af", grey500: "#6b7280", grey600: "#4b5563", grey700: "#374151", grey800: "#1f2937", grey900: "#111827",
  slate50: "#f8fafc", slate100: "#f1f5f9", slate200: "#e2e8f0", slate300: "#cbd5e1", slate400: "#94a3b8", slate500: "#64748b", slate600: "#475569", slate700: "#334155", slate800: "#1e293b", slate900: "#0f172a",
  zinc700: "#3f3f46", zinc800: "#27272a", zinc900: "#18181b",
  neutral50: "#fafafa", neutral100: "#f5f5f5", neutral200: "#e5e5e5",
  stone50: "#fafaf9",
  red50: "#fef2f2", red100: "#fee2e2", red200: "#fecaca", red300: "#fca5a5", red400: "#f87171", red500: "#ef4444", red600: "#dc2626", red700: "#b91c1c", red800: "#991b1b", red900: "#7f1d1d", red950: "#450a0a",
  orange50: "#fff7ed", orange200: "#fed7aa", orange500: "#f97316", orange600: "#ea580c", orange700: "#c2410c", orange800: "#9a3412",
  amber50: "#fffbeb", amber100: "#fef3c7", amber200: "#fde68a", amber300: "#fcd34d", amber400: "#fbbf24", amber500: "#f59e0b", amber600: "#d97706", amber700: "#b45309", amber800: "#92400e",
  yellow100: "#fef9c3", yellow400: "#facc15", yellow500: "#eab308",
  lime500: "#84cc16", lime600: "#65a30d",
  green50: "#f0fdf4", green100: "#dcfce7", green200: "#bbf7d0", green300: "#86efac", green400: "#4ade80", green500: "#22c55e", green600: "#16a34a", green700: "#15803d", green800: "#166534",
  emerald50: "#ecfdf5", emerald100: "#d1fae5", emerald200: "#a7f3d0", emerald300: "#6ee7b7", emerald500: "#10b981", emerald600: "#059669", emerald700: "#047857", emerald800: "#065f46",
  teal500: "#14b8a6",
  cyan50: "#ecfeff", cyan100: "#cffafe", cyan500: "#06b6d4", cyan600: "#0891b2",
  sky50: "#f0f9ff", sky100: "#e0f2fe", sky200: "#bae6fd", sky500: "#0ea5e9", sky600: "#0284c7", sky800: "#075985",
  blue50: "#eff6ff", blue100: "#dbeafe", blue200: "#bfdbfe", blue300: "#93c5fd", blue400: "#60a5fa", blue500: "#3b82f6", blue600: "#2563eb", blue700: "#1d4ed8", blue800: "#1e40af",
  indigo50: "#eef2ff", indigo100: "#e0e7ff", indigo200: "#c7d2fe", indigo500: "#6366f1", indigo600: "#4f46e5", indigo700: "#4338ca", indigo800: "#3730a3",
  violet50: "#f5f3ff", violet100: "#ede9fe", violet200: "#ddd6fe", violet300: "#c4b5fd", violet500: "#8b5cf6", violet600: "#7c3aed",
  purple100: "#f3e8ff", purple200: "#e9d5ff", purple500: "#a855f7", purple700: "#7e22ce", purple800: "#6b21a8",
  fuchsia50: "#fdf4ff",
  pink50: "#fdf2f8", pink500: "#ec4899", pink600: "#db2777", pink700: "#be185d",
  rose600: "#e11d48", rose800: "#9f1239", rose900: "#881337",
  cool100: "#f2f4f7", cool200: "#e4e7ec", cool300: "#d0d5dd", cool400: "#98a2b3", cool500: "#667085", cool600: "#475467", cool900: "#101828",
  plain1a: "#1a1a1a", plain55: "#555555", plain66: "#666666", plain77: "#777777", plain88: "#888888", plain99: "#999999", plainaa: "#aaaaaa", plaincc: "#cccccc", plaindd: "#dddddd", plainee: "#eeeeee", plainf0: "#f0f0f0",
  sand50: "#fdfcfb", sand100: "#fafaf8", sand150: "#f8f8f6", sand200: "#f4f4f2", sand250: "#f4f4f1", sand300: "#f0f0ee", sand400: "#eceae6", sand500: "#e8e8e4", sand600: "#e5e5e2",
} as const;

export const COLOURS = {
  text: SCALES.grey900,
  muted: SCALES.grey500,
  faint: SCALES.grey400,
  border: SCALES.grey200,
  surface: "#ffffff",
  subtle: SCALES.grey50,
  accent: "#2d2d2d",
  danger: SCALES.red600,
  dangerSurface: SCALES.red50,
  success: SCALES.emerald600,
  warning: SCALES.amber600,
  backdrop: "rgba(15, 23, 42, 0.45)",
  ...SCALES,
  /** The near-black of primary buttons and strong text. */
  ink: "#111111",
  black: "#000000",
  /** The light rule between the library's and the frame's panes. */
  hairline: "#ececec",
  /** The cool light grey behind placeholders and the tab strip. */
  mist: "#f7f7f8",
  dangerStrong: "#b42318",
  /** The colour a new tag starts with. */
  tagDefault: "#6ea8fe",
  selection: "#1a1a1aab",
  scrollbarThumb: "#607b89",
  scrollbarThumbActive: "#2b373d",
  /** The dark boxes documents are drawn on: previews and viewers, picker tiles, the viewer window. */
  viewerCanvas: "#0a0d13",
  tileCanvas: "#0b0b0f",
  pipCanvas: "#0c0c10",
  /** The developer console's dark theme. */
  consoleCanvas: "#0d1117",
  consolePanel: "#161b22",
  consoleBorder: "#30363d",
  consoleText: "#c9d1d9",
  consoleMuted: "#8b949e",
  consoleLink: "#58a6ff",
  consoleDanger: "#f85149",
  consoleSuccess: "#3fb950",
  /** The statements' files: a gain, a loss, the fill of a total row and of the result row. */
  reportGain: "#0f6e56",
  reportLoss: "#993c1d",
  reportTotalFill: "#d5edde",
  reportResultFill: "#fff3cd",
} as const;

/** Spacing steps in pixels. */
export const SPACE = { xs: 4, sm: 8, md: 12, lg: 16, xl: 24 } as const;

export const RADIUS = { sm: 6, md: 8, lg: 10, xl: 14 } as const;

/**
 * The faint edge under a card, a button or a chosen switch at rest: drawn without blur. The views
 * paint on the CPU, where a blurred shadow is worked out pixel by pixel at every repaint of its
 * surface (the home's cards with a 2-px blur doubled the cost of repainting the window). Blur is for
 * what floats over the page for a moment: menus, dialogs, toasts.
 */
export const SHADOWS = {
  rest: "0 1px 0 rgba(16, 24, 40, 0.05)",
  chosen: "0 1px 0 rgba(16, 24, 40, 0.12)",
} as const;

const kebab = (name: string) => name.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`);

/** The values as CSS custom properties: --vesk-font-sans, --vesk-colour-danger, --vesk-space-md, --vesk-radius-lg, --vesk-shadow-rest… */
export function tokenProperties(): Record<string, string> {
  const properties: Record<string, string> = {};
  const add = (group: string, values: Record<string, string | number>, unit = "") => {
    for (const [name, value] of Object.entries(values)) properties[`--vesk-${group}-${kebab(name)}`] = `${value}${typeof value === "number" ? unit : ""}`;
  };
  add("font", FONTS);
  add("colour", COLOURS);
  add("space", SPACE, "px");
  add("radius", RADIUS, "px");
  add("shadow", SHADOWS);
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
