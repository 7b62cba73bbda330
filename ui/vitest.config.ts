import react from "@vitejs/plugin-react";
import { availableParallelism } from "node:os";
import { defineConfig } from "vitest/config";

const packageFile = (path: string) => new URL(`./node_modules/${path}`, import.meta.url).pathname;

export default defineConfig({
  plugins: [react()],
  test: {
    // Tests of pure rules declare `// @vitest-environment node`: setting up a DOM is most of their cost.
    environment: "jsdom",
    globals: true,
    include: ["tests/**/*.test.{ts,tsx}"],
    setupFiles: ["tests/setup.ts"],
    // Component tests type and wait like a user; on a loaded machine the 5-s default cuts them short.
    testTimeout: 30_000,
    // One file per core: the default leaves one core out, which on a two-core machine halves the suite's pace.
    maxWorkers: availableParallelism(),
    // Each file gets a context of its own inside workers that live on, so the DOM library is loaded
    // once per worker rather than once per file, which was most of the suite's time.
    pool: "vmForks",
    // These packages' CommonJS builds load ES modules through Node's own loader, which such a
    // context cannot run: their ES module builds are used instead.
    alias: [
      { find: /^react-router-dom$/, replacement: packageFile("react-router-dom/dist/index.mjs") },
      { find: /^react-router\/dom$/, replacement: packageFile("react-router/dist/development/dom-export.mjs") },
      { find: /^react-router$/, replacement: packageFile("react-router/dist/development/index.mjs") },
      { find: /^recharts$/, replacement: packageFile("recharts/es6/index.js") },
    ],
    // recharts ships its ES modules as .js files in a CommonJS package: they are compiled, not loaded as they are.
    server: { deps: { inline: ["recharts"] } },
  },
});
