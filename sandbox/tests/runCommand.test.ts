import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createServer, type Server } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { afterAll, describe, expect, it } from "vitest";

const repo = fileURLToPath(new URL("../..", import.meta.url));
const stateDir = mkdtempSync(join(tmpdir(), "sandbox-run-"));
// Starting the server under the loader takes a while on a busy machine.
const SLOW = 60_000;

afterAll(() => rmSync(stateDir, { recursive: true, force: true }));

// The part of scripts/run that starts the sandbox, in its own process group so that the server and
// what relays its output end with it.
function startPart(port: number, dir = stateDir) {
  const script = 'source "$1/scripts/lib/start-sandbox.sh" && start_sandbox "$1" "$2" "$3" && wait "$sandbox_pid"';
  const child = spawn("bash", ["-c", script, "bash", repo, String(port), dir], { detached: true });
  let stdout = "";
  let stderr = "";
  child.stdout.on("data", (chunk: Buffer) => (stdout += chunk.toString()));
  child.stderr.on("data", (chunk: Buffer) => (stderr += chunk.toString()));
  const exited = new Promise<number | null>((resolve) => child.once("close", resolve));
  return { child, exited, stdout: () => stdout, stderr: () => stderr };
}

describe("the run command's sandbox start", () => {
  it("says it started only once its own server listens, and that server answers", async () => {
    const part = startPart(0);
    try {
      const url = await new Promise<string>((resolve, reject) => {
        createInterface({ input: part.child.stdout }).on("line", (line) => {
          const said = /^sandbox ERP server on (\S+) /.exec(line);
          if (said) resolve(said[1]!);
        });
        void part.exited.then((code) => reject(new Error(`ended with ${code}: ${part.stderr()}`)));
      });
      const log = await fetch(`${url}/__sandbox/requests`);
      expect(log.status).toBe(200);
      expect(await log.json()).toEqual([]);
    } finally {
      process.kill(-part.child.pid!, "SIGTERM");
      await part.exited;
    }
  }, SLOW);

  it("stops with the server's reason and how to choose another port when another program holds the port", async () => {
    // Another program on the port, answering everything as a server of some other kind would.
    const other: Server = createServer((_req, res) => res.writeHead(501).end("Not Implemented"));
    await new Promise<void>((resolve) => other.listen(0, "127.0.0.1", resolve));
    const port = (other.address() as { port: number }).port;
    try {
      const part = startPart(port);
      expect(await part.exited).toBe(1);
      expect(part.stdout()).not.toContain("sandbox ERP server on");
      expect(part.stderr()).toContain(`cannot listen on port ${port}`);
      expect(part.stderr()).toContain(`port ${port} is taken; end the program holding it or write another port number in sandbox/default-port`);
    } finally {
      other.close();
    }
  }, SLOW);

  it("stops with the server's reason alone when its folder is the cause", async () => {
    writeFileSync(join(stateDir, "not-a-folder"), "");
    const dir = join(stateDir, "not-a-folder", "vesk-sandbox");
    const part = startPart(0, dir);
    expect(await part.exited).toBe(1);
    expect(part.stderr()).toContain(`sandbox: cannot write its folder ${dir} (ENOTDIR`);
    expect(part.stderr()).toContain("the sandbox ERP server did not start (its reason is above).");
    expect(part.stderr()).not.toContain("sandbox/default-port");
  }, SLOW);
});
