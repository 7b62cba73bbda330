import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { parseArgs } from "../src/args.js";

const root = fileURLToPath(new URL("..", import.meta.url));
// Starting the server under the loader takes a while on a busy machine.
const SLOW = 60_000;

describe("parseArgs", () => {
  it.each([
    [[], { port: 8787 }],
    [["--port", "0"], { port: 0 }],
    [["--port=9000"], { port: 9000 }],
    [["--port", "9001", "--slow-ms", "50"], { port: 9001, slowMs: 50 }],
    [["--state-dir", "/tmp/vesk-sandbox", "--fresh"], { port: 8787, stateDir: "/tmp/vesk-sandbox", fresh: true }],
    [["--state-dir", "/tmp/vesk-sandbox", "--check"], { port: 8787, stateDir: "/tmp/vesk-sandbox", check: true }],
  ])("reads %j", (argv, expected) => {
    expect(parseArgs(argv, 8787)).toEqual(expected);
  });

  it.each([[["--port"]], [["--port", "abc"]], [["--port", "70000"]], [["--port", "-1"]], [["--verbose"]], [["--state-dir"]], [["--fresh"]], [["--check"]]])("refuses %j", (argv) => {
    expect(() => parseArgs(argv, 8787)).toThrow(/usage/);
  });
});

function runSandbox(args: string[]) {
  return spawn(process.execPath, ["node_modules/tsx/dist/cli.mjs", "src/main.ts", ...args], { cwd: root });
}

describe("npm start", () => {
  it("ends with status 3, which tells a taken port apart, and says why when the port is taken", async () => {
    const blocker = createServer();
    await new Promise<void>((resolve) => blocker.listen(0, "127.0.0.1", resolve));
    const port = (blocker.address() as { port: number }).port;
    try {
      const child = runSandbox(["--port", String(port)]);
      let stderr = "";
      child.stderr.on("data", (chunk: Buffer) => (stderr += chunk.toString()));
      const code = await new Promise((resolve) => child.once("exit", resolve));
      expect(code).toBe(3);
      expect(stderr).toContain(`cannot listen on port ${port}`);
    } finally {
      blocker.close();
    }
  }, SLOW);

  it("listens on a free loopback port with --port 0 and says where on its first line", async () => {
    const child = runSandbox(["--port", "0"]);
    try {
      const line: string = await new Promise((resolve, reject) => {
        createInterface({ input: child.stdout }).once("line", resolve);
        child.once("exit", (code) => reject(new Error(`exited with ${code}`)));
      });
      const match = /^sandbox listening on (http:\/\/127\.0\.0\.1:(\d+))$/.exec(line);
      expect(match).not.toBeNull();
      expect(Number(match![2])).toBeGreaterThan(0);
      const res = await fetch(`${match![1]}/api/auth/login`, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify({ email: "admin@vesk.dz", password: "Admin2024!" }),
      });
      expect(res.status).toBe(200);
    } finally {
      child.kill("SIGTERM");
    }
  }, SLOW);
});
