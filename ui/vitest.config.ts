import react from "@vitejs/plugin-react";
import { availableParallelism } from "node:os";
import { defineConfig } from "vitest/config";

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
  },
});
