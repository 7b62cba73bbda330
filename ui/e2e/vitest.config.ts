import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// Browser flows: one UI build and one sandbox per run; files run one after another because they
// share the sandbox, which every test resets.
export default defineConfig({
  root: fileURLToPath(new URL("..", import.meta.url)),
  test: {
    environment: "node",
    include: ["e2e/**/*.test.ts"],
    exclude: ["e2e/desktop/**", "**/node_modules/**"],
    globalSetup: ["e2e/support/globalSetup.ts"],
    fileParallelism: false,
    // A bound for a stuck test, not a measure: a long flow on a busy two-core machine took over a minute.
    testTimeout: 180_000,
    hookTimeout: 120_000,
    teardownTimeout: 30_000,
  },
});
