import js from "@eslint/js";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import tseslint from "typescript-eslint";
import { boundaries } from "./eslint/boundaries.js";

const MODULES = ["ais", "dms", "stock"];
const MODULE_ENTRY = `^modules/(${MODULES.join("|")})$`;
const SHELL_API = "^shell/(api|auth|i18n|routing|session|tabs|toast|window|state/jotai|styles/useStyleOnce)$";

const moduleZone = (name) => ({
  from: `^modules/${name}/`,
  // The viewer's records are the wire format both windows share; the developer pages are mounted
  // under accounting's test routes.
  allow: [`^modules/${name}(/|$)`, "^kit/", "^bridge$", SHELL_API, MODULE_ENTRY, "^pip/records$", "^devtools/"],
  message: "A module imports the kit, the bridge, the shell's public entries and other modules' entry files only",
});

const zones = [
  ...MODULES.map(moduleZone),
  {
    from: "^shell/",
    deny: ["^modules/", "^app(/|$)", "^settings(/|$)", "^login(/|$)", "^devtools/", "^pip/"],
    message: "The shell imports no module and no app layer",
  },
  {
    from: "^kit/",
    deny: ["^modules/", "^app(/|$)", "^shell/", "^settings(/|$)", "^login(/|$)", "^devtools/", "^pip/"],
    message: "The kit imports no module, shell or app code",
  },
  {
    from: "^(settings|login|devtools)/",
    deny: ["^app(/|$)", "^modules/[^/]+/"],
    message: "Only the app layer assembles the window; modules are imported through their entry files",
  },
  {
    from: "^(app|entries)/",
    deny: ["^modules/[^/]+/"],
    message: "Modules are imported through their entry files",
  },
];

const jotaiThroughWrapper = { name: "jotai", message: "Import jotai through shell/state/jotai." };

export default tseslint.config(
  { ignores: ["dist", "node_modules"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { "react-hooks": reactHooks, boundaries },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "no-eval": "error",
      "no-implied-eval": "error",
      "no-new-func": "error",
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_" }],
    },
  },
  {
    files: ["src/**/*.{ts,tsx}"],
    ignores: ["src/shell/state/jotai.ts"],
    rules: {
      "boundaries/imports": ["error", zones],
      "no-restricted-imports": ["error", { paths: [jotaiThroughWrapper] }],
    },
  },
  {
    // The viewer window's bundle: the bridge, its own records and rules, the server address and
    // the client's bounded requests, its own texts and the library's cell-free viewers; never the
    // main window's cells or modules.
    files: ["src/pip/viewer/**/*.{ts,tsx}", "src/pip/rules/**/*.ts", "src/pip/records.ts", "src/entries/pip.tsx"],
    rules: {
      "no-restricted-imports": [
        "error",
        {
          paths: [{ name: "jotai", message: "The viewer window holds no state cells." }],
          patterns: [
            {
              regex: "/shell/(?!api/(apiBase|boundedRequest|rawRead|requestBounds)$|i18n/pageTexts$)",
              message: "Only the server address, the bounded requests and the window texts of the main window's shell are shared with the viewer.",
            },
            {
              regex: "/modules/(?!dms/lib/)",
              message: "Only the library's cell-free viewer modules are shared with the viewer.",
            },
            { group: ["**/login/**", "**/settings/**", "**/app/**"], message: "Main-window code stays out of the viewer." },
          ],
        },
      ],
    },
  },
);
