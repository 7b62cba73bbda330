// @vitest-environment node
import { readFileSync } from "node:fs";
import { dirname, relative, resolve } from "node:path";
import { SRC, sources } from "./sourceFiles";

const KEYWORDS = new Set([
  "ease",
  "ease-in",
  "ease-out",
  "ease-in-out",
  "linear",
  "step-start",
  "step-end",
  "infinite",
  "normal",
  "reverse",
  "alternate",
  "alternate-reverse",
  "none",
  "forwards",
  "backwards",
  "both",
  "running",
  "paused",
  "inherit",
  "initial",
  "unset",
]);

/** The animation names a stylesheet, or a component's style objects, write. */
function namedAnimations(text: string, sheet: boolean): string[] {
  const values = sheet
    ? [...text.matchAll(/animation(?:-name)?\s*:\s*([^;}]+)/g)].map(([, value]) => value)
    : [...text.matchAll(/animation(?:Name)?\s*:\s*(["'`])([^"'`]+)\1/g)].map(([, , value]) => value);
  return values.flatMap((value) =>
    value
      .replace(/[\w-]+\([^)]*\)/g, " ")
      .split(/[\s,]+/)
      .filter((word) => /^-?[a-z_][\w-]*$/i.test(word) && !KEYWORDS.has(word.toLowerCase())),
  );
}

/** Each keyframes block by name, its body with white space folded. */
function keyframeBodies(text: string): [string, string][] {
  return [...text.matchAll(/@keyframes\s+([\w-]+)\s*\{((?:[^{}]|\{[^{}]*\})*)\}/g)].map(([, name, body]) => [name, body.replace(/\s+/g, "")]);
}

const definedAnimations = (text: string) => keyframeBodies(text).map(([name]) => name);

const files = sources().map((path) => ({ path, file: relative(SRC, path), text: readFileSync(path, "utf8") }));
const sheetsOf = (path: string, text: string) => [...text.matchAll(/^import "(\.[^"]+\.css)";$/gm)].map(([, sheet]) => resolve(dirname(path), sheet));
const textOf = new Map(files.map(({ path, text }) => [path, text]));

describe("motions", () => {
  it.each([
    [".a { animation: vesk-rise 0.3s ease-out backwards; }", true, ["vesk-rise"]],
    ["animation:\n    vesk-rise 0.3s ease-out both,\n    skeleton-sweep 2s linear infinite;", true, ["vesk-rise", "skeleton-sweep"]],
    [".sf { animation: vesk-pop-in 0.28s cubic-bezier(0.22, 1, 0.36, 1) backwards; }", true, ["vesk-pop-in"]],
    ["animation-duration: 0.22s; animation-name: none;", true, []],
    ['style={{ animation: "vesk-spin 1s linear infinite" }}', false, ["vesk-spin"]],
    ["interface Props { animation: string; }", false, []],
  ])("are read from %j", (text, sheet, names) => {
    expect(namedAnimations(text, sheet)).toEqual(names);
  });

  it("are each defined once, under one name", () => {
    const places = new Map<string, string[]>();
    const bodies = new Map<string, string[]>();
    for (const { file, text } of files) {
      for (const [name, body] of keyframeBodies(text)) {
        places.set(name, [...(places.get(name) ?? []), file]);
        bodies.set(body, [...(bodies.get(body) ?? []), name]);
      }
    }
    expect([...places].filter(([, where]) => where.length > 1)).toEqual([]);
    expect([...bodies.values()].filter((names) => names.length > 1)).toEqual([]);
  });

  it("are defined in a sheet that the component naming them, or one of its stylesheets, brings", () => {
    const missing = files
      .filter(({ file }) => file.endsWith(".tsx"))
      .flatMap(({ path, file, text }) => {
        const sheets = sheetsOf(path, text);
        const sheetTexts = sheets.map((sheet) => textOf.get(sheet) ?? "");
        const defined = new Set([text, ...sheetTexts].flatMap(definedAnimations));
        const named = [...namedAnimations(text, false), ...sheetTexts.flatMap((sheet) => namedAnimations(sheet, true))];
        return [...new Set(named)].filter((name) => !defined.has(name)).map((name) => `${file}: ${name}`);
      });
    expect(missing).toEqual([]);
  });

  it("come from sheets the bundle holds: no stylesheet is written at run time but the design tokens' custom properties", () => {
    const writers = files.filter(({ text }) => /createElement\("style"\)|<style>/.test(text)).map(({ file }) => file);
    // An Office document's own converted styles, drawn inside its preview.
    expect(writers.sort()).toEqual(["kit/tokens.ts", "modules/dms/viewer/OfficeInlineViewer.tsx"]);
  });
});
