// Child processes of the browser and desktop suites: each in its own process group, stopped as a group.
import { spawn, type ChildProcess, type SpawnOptions } from "node:child_process";
import { createInterface } from "node:readline";

const STOP_TIMEOUT_MS = 5_000;

export function spawnGroup(command: string, args: string[], options: SpawnOptions = {}): ChildProcess {
  return spawn(command, args, { detached: true, stdio: ["ignore", "pipe", "pipe"], ...options });
}

/** Resolves with the first stdout line that matches, or fails when the process ends first. */
export function waitForLine(child: ChildProcess, pattern: RegExp, timeoutMs: number): Promise<RegExpExecArray> {
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout! });
    const errors: string[] = [];
    child.stderr?.on("data", (chunk: Buffer) => errors.push(chunk.toString()));
    const fail = (message: string) => {
      clearTimeout(timer);
      lines.close();
      reject(new Error(`${message}\n${errors.join("").slice(-2000)}`));
    };
    const timer = setTimeout(() => fail(`no line matching ${pattern} in time`), timeoutMs);
    lines.on("line", (line) => {
      const match = pattern.exec(line);
      if (!match) return;
      clearTimeout(timer);
      lines.close();
      resolve(match);
    });
    child.once("exit", (code) => fail(`process exited early with code ${code}`));
  });
}

export function stopGroup(child: ChildProcess): Promise<void> {
  const kill = (signal: NodeJS.Signals) => {
    try {
      process.kill(-child.pid!, signal);
    } catch {
      // already gone
    }
  };
  // A leader that ended by itself may still have left children in its group (a web engine's
  // helper processes), which would hold what the next start of the program needs.
  if (child.exitCode !== null || child.signalCode !== null) {
    kill("SIGKILL");
    return Promise.resolve();
  }
  return new Promise((done) => {
    const timer = setTimeout(() => {
      kill("SIGKILL");
      done();
    }, STOP_TIMEOUT_MS);
    child.once("exit", () => {
      clearTimeout(timer);
      // The group's leader is gone; take any child it left behind with it.
      kill("SIGKILL");
      done();
    });
    kill("SIGTERM");
  });
}

export const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** Polls until the check gives a value other than undefined/false, or fails with the message. */
export async function eventually<T>(check: () => Promise<T | undefined | false>, message: string, timeoutMs = 20_000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value !== undefined && value !== false) return value as T;
    if (Date.now() > end) throw new Error(`timed out: ${message}`);
    await sleep(250);
  }
}

/** Does something, waits a while for what it should bring, and does it again if that has not come:
 * for an action a busy program may miss, which must not be repeated while its effect is on the way. */
export async function actUntil(act: () => Promise<unknown>, done: () => Promise<boolean>, message: string, tryMs: number, timeoutMs = 60_000) {
  await eventually(async () => {
    await act();
    return eventually(done, message, tryMs).then(
      () => true,
      () => false,
    );
  }, message, timeoutMs);
}
