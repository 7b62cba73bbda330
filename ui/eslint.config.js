import js from "@eslint/js";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import tseslint from "typescript-eslint";

export default tseslint.config(
  { ignores: ["dist", "node_modules"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { "react-hooks": reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "no-eval": "error",
      "no-implied-eval": "error",
      "no-new-func": "error",
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_" }],
    },
  },
  {
    // The viewer window's bundle: the bridge, its own records and rules, the server address and
    // the library's cell-free viewers; never the main window's cells or modules.
    files: ["src/pip/viewer/**/*.{ts,tsx}", "src/pip/rules/**/*.ts", "src/pip/records.ts", "src/entries/pip.tsx"],
    rules: {
      "no-restricted-imports": [
        "error",
        {
          paths: [{ name: "jotai", message: "The viewer window holds no state cells." }],
          patterns: [
            {
              regex: "/shell/(?!api/apiBase$)",
              message: "Only the server address of the main window's shell is shared with the viewer.",
            },
            {
              regex: "/modules/(?!dms/lib/)",
              message: "Only the library's cell-free viewer modules are shared with the viewer.",
            },
            { group: ["**/pip/controller/**", "**/login/**", "**/settings/**"], message: "Main-window code stays out of the viewer." },
          ],
        },
      ],
    },
  },
);
