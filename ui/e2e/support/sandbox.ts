// Starts the sandbox ERP server on a free loopback port for one test run and stops it (its whole
// process group) after.
import { fileURLToPath } from "node:url";
import { spawnGroup, stopGroup, waitForLine } from "./processes";

export const SANDBOX_DIR = fileURLToPath(new URL("../../../sandbox", import.meta.url));
const START_TIMEOUT_MS = 60_000;

export interface SandboxServer {
  /** Origin of the server, e.g. "http://127.0.0.1:40123". */
  url: string;
  stop(): Promise<void>;
  /** Stops the server's processes where they are (SIGSTOP): requests are taken by the system, never answered. */
  pause(): void;
  /** Lets them go on (SIGCONT). */
  resume(): void;
}

/** Starts the sandbox on `port` (0: a free one) and waits for the address it prints. */
export async function startSandbox(port = 0): Promise<SandboxServer> {
  const child = spawnGroup("npm", ["start", "--silent", "--", "--port", String(port)], { cwd: SANDBOX_DIR });
  try {
    const match = await waitForLine(child, /https?:\/\/(127\.0\.0\.1|localhost):\d+/, START_TIMEOUT_MS);
    child.stdout!.resume();
    const signal = (name: NodeJS.Signals) => process.kill(-child.pid!, name);
    return {
      url: match[0].replace("localhost", "127.0.0.1"),
      // A paused server is let go first, so that it can end.
      stop: () => (signal("SIGCONT"), stopGroup(child)),
      pause: () => signal("SIGSTOP"),
      resume: () => signal("SIGCONT"),
    };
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
