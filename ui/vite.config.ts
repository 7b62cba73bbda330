import { resolve } from "node:path";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";

// Three pages, one per window; everything the pages load is bundled (no run-time fetches).
export default defineConfig({
  plugins: [react()],
  base: "/",
  build: {
    target: "es2022",
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 4096,
    rollupOptions: {
      input: {
        index: resolve(__dirname, "index.html"),
        splashscreen: resolve(__dirname, "splashscreen.html"),
        pici_n_pic: resolve(__dirname, "pici_n_pic.html"),
      },
    },
  },
});
