import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { COLOURS, FONTS, SHADOWS, installDesignTokens, tokenProperties } from "../../src/kit/tokens";
import { SRC, sources } from "./sourceFiles";

describe("design values", () => {
  it("reach the stylesheets as custom properties on the root, installed once", () => {
    installDesignTokens();
    installDesignTokens();
    const sheets = document.querySelectorAll("style#vesk-design-tokens");
    expect(sheets).toHaveLength(1);
    const bare = (stack: string) => stack.replace(/["'\s]/g, "");
    expect(bare(getComputedStyle(document.documentElement).getPropertyValue("--vesk-font-mono"))).toBe(bare(FONTS.mono));
    expect(tokenProperties()).toMatchObject({
      "--vesk-font-mono-light": FONTS.monoLight,
      "--vesk-colour-danger-surface": COLOURS.dangerSurface,
      "--vesk-colour-grey700": COLOURS.grey700,
      "--vesk-space-md": "12px",
      "--vesk-radius-xl": "14px",
    });
  });

  it("are installed by the main and viewer windows before they render", () => {
    for (const entry of ["entries/main.tsx", "entries/pip.tsx"]) {
      const source = readFileSync(join(SRC, entry), "utf8");
      expect(source.indexOf("installDesignTokens();"), entry).toBeGreaterThan(-1);
      expect(source.indexOf("installDesignTokens();"), entry).toBeLessThan(source.indexOf("createRoot("));
    }
  });

  it("are not read by the login window's sheet, which paints before any script runs", () => {
    expect(readFileSync(join(SRC, "login/splash.css"), "utf8")).not.toContain("var(--vesk-");
  });

  it("are colours in one written form each", () => {
    const malformed = Object.entries(COLOURS).filter(([, value]) => !/^(#[0-9a-f]{6}([0-9a-f]{2})?|rgba\((\d+, ){3}0?\.\d+\))$/.test(value));
    expect(malformed).toEqual([]);
  });
});

/** What `find` reports in the sources, outside the files that own the values and what a file keeps. */
function strays(find: (text: string) => string[], kept: Record<string, readonly string[]>, owners: string[], hint: string): string[] {
  return sources().flatMap((path) => {
    const file = relative(SRC, path);
    if (owners.includes(file)) return [];
    return find(readFileSync(path, "utf8"))
      .filter((literal) => !(kept[file] ?? []).includes(literal))
      .map((literal) => `${file}: ${literal} (${hint})`);
  });
}

const HEX_COLOUR = /(?<![\w&])#(?:[0-9a-fA-F]{8}|[0-9a-fA-F]{6}|[0-9a-fA-F]{3,4})\b/g;
const hexColours = (text: string) => text.match(HEX_COLOUR) ?? [];

/**
 * Hex colours written outside the design tokens on purpose, by file: colours that are data, values
 * used once in one place, and texts that only look like a colour.
 */
const KEPT: Record<string, readonly string[]> = {
  // The colours a user picks for a place; they are stored with the place.
  "modules/dms/manage/places/placesTree.ts": ["#185FA5", "#1D9E75", "#D4537E", "#854F0B", "#534AB7", "#D85A30", "#3B6D11", "#993C1D", "#0F6E56", "#72243E", "#3C3489", "#555550"],
  // A build number, a formula and sample document titles.
  "settings/screens/AboutPage.tsx": ["#2641"],
  "modules/ais/statementTemplates/builtinTemplates.ts": ["#101"],
  "devtools/routeDemo/routeDemoRules.ts": ["#101"],
  "devtools/dmsConsole/UploadCard.tsx": ["#2024"],
  // Painted before any script has installed the custom properties: the login window's first screen
  // and the main window's page background behind a clear web view.
  "login/splash.css": ["#fff", "#1a1a2e", "#16213e", "#1a1a1aab", "#607b89", "#2b373d"],
  "shell/styles/main.css": ["#fff"],
  // A probe whose pixel is read back to learn whether canvas filters work.
  "modules/dms/capture/scan/imageTransform.ts": ["#f00"],
  // The greys of the sample avatars, only there.
  "shell/tabs/SyncStatus.tsx": ["#e5e5ea", "#d1d1d6"],
  // Used once.
  "login/theme.ts": ["#0a0c10"],
  "modules/ais/entries/entries.css": ["#eef0f3"],
  "modules/dms/components/dms.css": ["#f9f9f7"],
  "modules/dms/lib/constants.ts": ["#1e3a5f"],
  "modules/dms/manage/places/PlaceEditor.tsx": ["#fcfcfb"],
  "modules/dms/manage/places/PlaceRow.tsx": ["#f0f0ec", "#f1f1ed"],
  "modules/dms/manage/places/StoragePlacesPage.tsx": ["#bbb", "#d4d4cf", "#e2e2dd", "#f7f7f5"],
  "modules/dms/view/DocumentViewPage.tsx": ["#111318", "#2a2d35"],
  "modules/stock/screens/stock.css": ["#ebebe8", "#ececea", "#fbfbfa"],
  "pip/viewer/pip.css": ["#16161d"],
  "shell/home/home.css": ["#f5f6f8", "#eceef2"],
  "shell/menus/menus.css": ["#c4c4c8"],
  "shell/routing/pagePlaceholder.css": ["#f6f6f7", "#ededf0"],
  "shell/sidebar/sidebar.css": ["#f0f0f1", "#1f1f1f", "#f6f6f6"],
  "shell/tabs/tabs.css": ["#f0f0f2"],
  "shell/titlebar/titlebar.css": ["#e2e2e2"],
};

describe("colour literals", () => {
  it.each([
    ['color: "#fff"', ["#fff"]],
    ["border: 1px solid #E5E7EB;", ["#E5E7EB"]],
    ["background: #1a1a1aab", ["#1a1a1aab"]],
    ["`${COLOURS.border}` &#39; #root .note", []],
  ])("are found in %s", (text, found) => {
    expect(hexColours(text)).toEqual(found);
  });

  it("are written only in the design tokens, so each colour has one home", () => {
    expect(strays(hexColours, KEPT, ["kit/tokens.ts"], "use COLOURS or var(--vesk-colour-…) from kit/tokens.ts")).toEqual([]);
  });
});

// A shadow's blur radius, the third length of each layer ("0 1px 2px rgba(…)"); layers without one
// give nothing.
const SHADOW = /box-shadow:\s*([^;}]+)/g;
const blurredEdges = (text: string) =>
  [...text.matchAll(SHADOW)]
    .flatMap(([, value]) => value.split(/,(?![^(]*\))/))
    .filter((layer) => {
      const blur = /^\s*(?:inset\s+)?-?[\d.]+(?:px)?\s+-?[\d.]+(?:px)?\s+([\d.]+)px/.exec(layer);
      return blur !== null && Number(blur[1]) > 0 && Number(blur[1]) <= 4;
    })
    .map((layer) => layer.trim());

describe("resting edges", () => {
  it.each([
    ["box-shadow: 0 1px 2px rgba(16, 24, 40, 0.05);", ["0 1px 2px rgba(16, 24, 40, 0.05)"]],
    ["box-shadow: inset 0 0 0 1px #000, 0 1px 3px rgba(0, 0, 0, 0.08) }", ["0 1px 3px rgba(0, 0, 0, 0.08)"]],
    ["box-shadow: 0 12px 32px rgba(0, 0, 0, 0.12); box-shadow: var(--vesk-shadow-rest); box-shadow: none", []],
  ])("are told apart from floating shadows in %s", (text, found) => {
    expect(blurredEdges(text)).toEqual(found);
  });

  it("are drawn without blur, from the design tokens", () => {
    expect(strays(blurredEdges, {}, [], "use var(--vesk-shadow-rest) or var(--vesk-shadow-chosen)")).toEqual([]);
    expect(blurredEdges(Object.values(SHADOWS).map((value) => `box-shadow: ${value};`).join(" "))).toEqual([]);
  });
});

describe("one font loader", () => {
  const loader = readFileSync(join(SRC, "kit/fonts.ts"), "utf8");
  const packageOf = (face: string) => `@fontsource/${face.toLowerCase().replace(/ /g, "-")}/`;

  it.each(Object.entries(FONTS).filter(([name]) => name !== "arabic"))("bundles the face the %s stack names first", (_name, stack) => {
    const face = /^'([^']+)'/.exec(stack)![1];
    expect(loader).toContain(packageOf(face));
  });

  it("bundles the Arabic face", () => {
    expect(loader).toContain(packageOf("Noto Sans Arabic"));
  });

  it("is the only main-window code that loads a face", () => {
    const loaders = sources()
      .filter((path) => /@fontsource\/|\.css\?url/.test(readFileSync(path, "utf8")))
      .map((path) => relative(SRC, path));
    // The login window is a page of its own with its own two faces.
    expect(loaders.sort()).toEqual(["kit/fonts.ts", "login/fonts.ts"]);
  });
});

/** The families the main window bundles, named as stylesheets name them ("dm-mono" is DM Mono). */
const bundledFaces = [...new Set([...readFileSync(join(SRC, "kit/fonts.ts"), "utf8").matchAll(/@fontsource\/([a-z-]+)\//g)].map(([, name]) => name.replace(/-/g, " ")))];
const FACE = new RegExp(`\\b(?:${bundledFaces.join("|")})\\b`, "gi");
const faceNames = (text: string) => text.match(FACE) ?? [];

/**
 * Bundled faces named outside the design tokens on purpose, by file. The login window's sheet
 * (login/splash.css) paints before any script and names only system faces, so it needs no entry.
 */
const KEPT_FACES: Record<string, readonly string[]> = {
  // The login window embeds Instrument Sans, not Outfit: its text stack must fall back to it.
  "login/theme.ts": ["Outfit", "Instrument Sans"],
};

describe("font faces", () => {
  it("are the families the loader bundles", () => {
    expect(bundledFaces.sort()).toEqual(["dm mono", "dm sans", "ibm plex mono", "instrument sans", "noto sans arabic", "outfit"]);
  });

  it.each([
    ["font: 500 10px 'DM Mono', monospace;", ["DM Mono"]],
    ['ctx.font = "700 18px Outfit";', ["Outfit"]],
    ['font-family: "Instrument Sans", "DM Sans", sans-serif', ["Instrument Sans", "DM Sans"]],
    ["fontFamily: \"'Noto Sans Arabic',sans-serif\"", ["Noto Sans Arabic"]],
    ["font: 11px ui-monospace, \"IBM Plex Mono\", monospace", ["IBM Plex Mono"]],
    ['import "@fontsource/dm-mono/400.css"; font: 500 10px var(--vesk-font-mono-light); FONTS.monoLight', []],
  ])("are found in %s", (text, found) => {
    expect(faceNames(text)).toEqual(found);
  });

  it("are named only in the design tokens and the loader, so each stack has one home", () => {
    expect(strays(faceNames, KEPT_FACES, ["kit/tokens.ts", "kit/fonts.ts"], "use FONTS or var(--vesk-font-…) from kit/tokens.ts")).toEqual([]);
  });
});
