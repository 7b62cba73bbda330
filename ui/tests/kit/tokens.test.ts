import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { FONTS, installDesignTokens, tokenProperties } from "../../src/kit/tokens";

const SRC = join(__dirname, "../../src");

function sources(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? sources(path) : /\.(tsx?|css)$/.test(name) ? [path] : [];
  });
}

describe("design values", () => {
  it("reach the stylesheets as custom properties on the root, installed once", () => {
    installDesignTokens();
    installDesignTokens();
    const sheets = document.querySelectorAll("style#vesk-design-tokens");
    expect(sheets).toHaveLength(1);
    const bare = (stack: string) => stack.replace(/["'\s]/g, "");
    expect(bare(getComputedStyle(document.documentElement).getPropertyValue("--vesk-font-mono"))).toBe(bare(FONTS.mono));
    expect(tokenProperties()).toMatchObject({ "--vesk-font-mono-light": FONTS.monoLight, "--vesk-space-md": "12px", "--vesk-radius-xl": "14px" });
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
    const loaders = sources(SRC)
      .filter((path) => /@fontsource\/|\.css\?url/.test(readFileSync(path, "utf8")))
      .map((path) => relative(SRC, path));
    // The login window is a page of its own with its own two faces.
    expect(loaders.sort()).toEqual(["kit/fonts.ts", "login/fonts.ts"]);
  });
});
