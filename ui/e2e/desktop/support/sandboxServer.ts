// The sandbox ERP server on the port the desktop program was built for, and its request log.
import { fileURLToPath } from "node:url";
import { spawnGroup, stopGroup, waitForLine } from "./processes";

const SANDBOX_DIR = fileURLToPath(new URL("../../../../sandbox", import.meta.url));

export interface LoggedRequest {
  method: string;
  path: string;
  authorization: boolean;
  status: number;
  body: { kind: string; keys?: string[]; compact?: boolean; email?: string };
}

export interface Sandbox {
  origin: string;
  requests(): Promise<LoggedRequest[]>;
  clearLog(): Promise<void>;
  stop(): Promise<void>;
}

export async function startSandbox(port: number): Promise<Sandbox> {
  const child = spawnGroup("npm", ["start", "--silent", "--", "--port", String(port)], { cwd: SANDBOX_DIR });
  try {
    await waitForLine(child, /listening on http:\/\/127\.0\.0\.1:\d+/, 60_000);
  } catch (error) {
    await stopGroup(child);
    throw error;
  }
  child.stdout!.resume();
  const origin = `http://127.0.0.1:${port}`;
  return {
    origin,
    requests: async () => (await (await fetch(`${origin}/__sandbox/requests`)).json()) as LoggedRequest[],
    clearLog: async () => void (await fetch(`${origin}/__sandbox/requests`, { method: "DELETE" })),
    stop: () => stopGroup(child),
  };
}
