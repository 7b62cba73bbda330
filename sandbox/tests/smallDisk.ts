import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

/** The bytes of the files under `dir`. */
export function usedBytes(dir: string): number {
  return readdirSync(dir, { recursive: true, encoding: "utf8" }).reduce((sum, name) => {
    const info = statSync(join(dir, name));
    return info.isFile() ? sum + info.size : sum;
  }, 0);
}

export type SmallDisk = { dir: string; unmount(): void } | { reason: string };

// A filesystem of its own for a test: a tmpfs of `size` (mount's form: "3m") on a fresh folder. It needs
// root and the right to mount, which CI has; without them the reason is given instead, for the test to
// say why it did not run.
export function mountSmallDisk(size: string, options: { readOnly?: boolean; prepare?: (dir: string) => void } = {}): SmallDisk {
  const dir = mkdtempSync(join(tmpdir(), "sandbox-disk-"));
  const run = (args: string[]) => execFileSync("mount", args, { stdio: "pipe" });
  try {
    run(["-t", "tmpfs", "-o", `size=${size},mode=0700`, "tmpfs", dir]);
  } catch (err) {
    rmSync(dir, { recursive: true, force: true });
    return { reason: `no tmpfs could be mounted: ${String((err as { stderr?: Buffer }).stderr ?? err).trim()}` };
  }
  const unmount = () => {
    execFileSync("umount", [dir], { stdio: "pipe" });
    rmSync(dir, { recursive: true, force: true });
  };
  options.prepare?.(dir);
  if (options.readOnly) run(["-o", "remount,ro", dir]);
  return { dir, unmount };
}
