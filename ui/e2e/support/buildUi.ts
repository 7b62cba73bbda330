// Builds the UI once per run into a temporary folder, with the ERP server's base address set the
// way the real build sets it.
import { spawn } from "node:child_process";
import { mkdtemp } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

export const UI_DIR = fileURLToPath(new URL("../..", import.meta.url));
const BUILD_TIMEOUT_MS = 300_000;

export async function buildUi(apiBaseUrl: string): Promise<string> {
  const outDir = await mkdtemp(join(tmpdir(), "vesk-e2e-dist-"));
  const vite = join(UI_DIR, "node_modules/vite/bin/vite.js");
  await new Promise<void>((resolve, reject) => {
    const child = spawn(process.execPath, [vite, "build", "--outDir", outDir, "--emptyOutDir", "--logLevel", "warn", "--bypass-lock"], {
      cwd: UI_DIR,
      // The product bundle, not the development one vitest would otherwise select.
      env: { ...process.env, NODE_ENV: "production", VITE_API_BASE_URL: apiBaseUrl, VESK_E2E_LAB: "1" },
      stdio: ["ignore", "pipe", "pipe"],
    });
    let output = "";
    child.stdout.on("data", (chunk: Buffer) => (output += chunk.toString()));
    child.stderr.on("data", (chunk: Buffer) => (output += chunk.toString()));
    const timer = setTimeout(() => child.kill("SIGKILL"), BUILD_TIMEOUT_MS);
    child.once("exit", (code, signal) => {
      clearTimeout(timer);
      if (code === 0) resolve();
      else reject(new Error(`UI build failed (${signal ?? code}):\n${output.slice(-4000)}`));
    });
  });
  return outDir;
}
