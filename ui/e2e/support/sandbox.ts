// Starts the sandbox ERP server on a free loopback port for one test run and stops it (its whole
// process group) after.
import { spawn, type ChildProcess } from "node:child_process";
import { fileURLToPath } from "node:url";
import { createInterface } from "node:readline";

export const SANDBOX_DIR = fileURLToPath(new URL("../../../sandbox", import.meta.url));
const START_TIMEOUT_MS = 60_000;
const STOP_TIMEOUT_MS = 5_000;

export interface SandboxServer {
  /** Origin of the server, e.g. "http://127.0.0.1:40123". */
  url: string;
  stop(): Promise<void>;
}

function waitForAddress(child: ChildProcess): Promise<string> {
  return new Promise((resolvePromise, reject) => {
    const lines = createInterface({ input: child.stdout! });
    const errors: string[] = [];
    child.stderr!.on("data", (chunk: Buffer) => errors.push(chunk.toString()));
    const timer = setTimeout(() => fail(new Error("sandbox did not print its address in time")), START_TIMEOUT_MS);
    const fail = (error: Error) => {
      clearTimeout(timer);
      lines.close();
      reject(new Error(`${error.message}\n${errors.join("").slice(-2000)}`));
    };
    lines.on("line", (line) => {
      const match = /https?:\/\/(127\.0\.0\.1|localhost):\d+/.exec(line);
      if (!match) return;
      clearTimeout(timer);
      lines.close();
      resolvePromise(match[0].replace("localhost", "127.0.0.1"));
    });
    child.once("exit", (code) => fail(new Error(`sandbox exited early with code ${code}`)));
  });
}

function stopGroup(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((done) => {
    const kill = (signal: NodeJS.Signals) => {
      try {
        process.kill(-child.pid!, signal);
      } catch {
        // already gone
      }
    };
    const timer = setTimeout(() => {
      kill("SIGKILL");
      done();
    }, STOP_TIMEOUT_MS);
    child.once("exit", () => {
      clearTimeout(timer);
      kill("SIGKILL");
      done();
    });
    kill("SIGTERM");
  });
}

export async function startSandbox(): Promise<SandboxServer> {
  const child = spawn("npm", ["start", "--silent", "--", "--port", "0"], {
    cwd: SANDBOX_DIR,
    detached: true,
    stdio: ["ignore", "pipe", "pipe"],
  });
  try {
    const url = await waitForAddress(child);
    child.stdout!.resume();
    return { url, stop: () => stopGroup(child) };
  } catch (error) {
    await stopGroup(child);
    throw error;
  }
}

/** Puts the sandbox's data back to its seed and clears its request log. */
export async function resetSandbox(url: string): Promise<void> {
  const response = await fetch(`${url}/__sandbox/reset`, { method: "POST" });
  if (!response.ok) throw new Error(`sandbox reset failed: HTTP ${response.status}`);
}
