import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// The real desktop program under Xvfb, one step after another: every test drives the same windows.
export default defineConfig({
  root: fileURLToPath(new URL("../..", import.meta.url)),
  test: {
    environment: "node",
    include: ["e2e/desktop/**/*.test.ts"],
    fileParallelism: false,
    sequence: { concurrent: false },
    testTimeout: 90_000,
    hookTimeout: 120_000,
    teardownTimeout: 30_000,
  },
});
