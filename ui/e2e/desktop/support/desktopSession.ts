// A private desktop for the suite: an Xvfb display and a throwaway gnome-keyring on a private
// session bus, kept alive by one holder process whose environment the suite's commands share.
import { execFile } from "node:child_process";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { spawnGroup, stopGroup, waitForLine } from "../../support/processes";

const SCRIPTS = fileURLToPath(new URL("../../../../scripts", import.meta.url));
const SHARED_KEYS = [
  "DISPLAY",
  "XAUTHORITY",
  "DBUS_SESSION_BUS_ADDRESS",
  "HOME",
  "XDG_DATA_HOME",
  "XDG_CONFIG_HOME",
  "XDG_CACHE_HOME",
  "XDG_RUNTIME_DIR",
  "VESK_XVFB_FRAMEBUFFER",
];
const READY = "VESK_DESKTOP_READY";

const run = promisify(execFile);

export interface DesktopSession {
  env: NodeJS.ProcessEnv;
  /** Runs a command on this desktop and gives its standard output. */
  exec(command: string, args: string[]): Promise<string>;
  stop(): Promise<void>;
}

export async function startDesktopSession(): Promise<DesktopSession> {
  const report = `${SHARED_KEYS.map((k) => `echo "${k}=$${k}"`).join("; ")}; echo ${READY}; exec sleep 100000`;
  const holder = spawnGroup(`${SCRIPTS}/with-keyring`, [`${SCRIPTS}/with-xvfb`, "sh", "-c", report]);
  const env: NodeJS.ProcessEnv = { ...process.env };
  holder.stdout!.on("data", (chunk: Buffer) => {
    for (const line of chunk.toString().split("\n")) {
      const eq = line.indexOf("=");
      if (eq > 0 && SHARED_KEYS.includes(line.slice(0, eq))) env[line.slice(0, eq)] = line.slice(eq + 1);
    }
  });
  try {
    await waitForLine(holder, new RegExp(READY), 60_000);
  } catch (error) {
    await stopGroup(holder);
    throw error;
  }
  return {
    env,
    exec: async (command, args) => (await run(command, args, { env, timeout: 30_000 })).stdout,
    stop: () => stopGroup(holder),
  };
}
