import { spawn } from "node:child_process";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createServer, type Server } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { afterAll, afterEach, describe, expect, it } from "vitest";
import { startSandbox } from "../src/server.js";
import { ADMIN, Client } from "./helpers.js";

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
      expect(part.stderr()).toContain(`port ${port} is taken; end the program holding it, or choose another port: scripts/run --port N (or VESK_SANDBOX_PORT=N)`);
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

// The processes of a session that still run (a zombie has ended; only its parent has not noted it).
function runningIn(session: number): { pid: number; command: string }[] {
  const found: { pid: number; command: string }[] = [];
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    let stat: string;
    let command: string;
    try {
      stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      command = readFileSync(`/proc/${pid}/cmdline`, "utf8").replaceAll("\0", " ").trim();
    } catch {
      continue;
    }
    // Fields after the command name, which is in parentheses and may hold anything.
    const [state, , , sid] = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    if (Number(sid) === session && state !== "Z") found.push({ pid: Number(pid), command });
  }
  return found;
}

async function until(condition: () => boolean): Promise<void> {
  while (!condition()) await new Promise((resolve) => setTimeout(resolve, 50));
}

describe("the run command's end", () => {
  // What a failed case left running is ended, so it cannot disturb the next ones.
  const sessions: number[] = [];
  afterEach(() => {
    for (const session of sessions.splice(0)) {
      for (const { pid } of runningIn(session)) {
        try {
          process.kill(pid, "SIGKILL");
        } catch {
          // ended meanwhile
        }
      }
    }
  });

  // Stands in for the program: it asks for the accessibility bus, as GTK does, shows a window marked
  // with its process id, as GTK does, then waits to be ended. The bus is there when at-spi2-core is
  // installed, which GTK recommends but does not need.
  const hasAccessibilityBus = existsSync("/usr/share/dbus-1/services/org.a11y.Bus.service");
  const program = join(stateDir, "program");
  const askForBus = "gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress >/dev/null";
  const showWindow = [
    "xmessage -name vesk-stand-in window &",
    "window=$(xdotool search --sync --onlyvisible --classname vesk-stand-in | head -n 1)",
    'xprop -id "$window" -f _NET_WM_PID 32c -set _NET_WM_PID $$',
  ].join("\n");
  writeFileSync(program, `#!/usr/bin/env bash\n${hasAccessibilityBus ? askForBus : ""}\necho program ready\n${showWindow}\nexec sleep infinity\n`);
  chmodSync(program, 0o755);

  // run_program in a session of its own, as a terminal's job is, so that what it starts can be found by
  // it; resolves with the sandbox's address once the terminal is told the window is up.
  async function startRun() {
    const dataHome = mkdtempSync(join(stateDir, "data-"));
    const [runtime, temporary] = [join(dataHome, "runtime"), join(dataHome, "tmp")];
    for (const dir of [runtime, temporary]) mkdirSync(dir);
    const env: NodeJS.ProcessEnv = { ...process.env, XDG_RUNTIME_DIR: runtime, TMPDIR: temporary };
    for (const name of ["DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "VESK_API_BASE_URL"]) delete env[name];
    const log = join(dataHome, "run.log");
    const script = 'source "$1/scripts/lib/run-program.sh" && run_program "$1" 0 "$2" "$3" "$4"';
    const child = spawn("bash", ["-c", script, "bash", repo, dataHome, program, log], { detached: true, env });
    let [stdout, stderr] = ["", ""];
    child.stderr.on("data", (chunk: Buffer) => (stderr += chunk.toString()));
    const exited = new Promise<number | null>((resolve) => child.once("close", resolve));
    sessions.push(child.pid!);
    const url = await new Promise<string>((resolve, reject) => {
      let address = "";
      createInterface({ input: child.stdout }).on("line", (line) => {
        stdout += `${line}\n`;
        address = /^sandbox ERP server on (\S+) /.exec(line)?.[1] ?? address;
        if (line === "the window is up") resolve(address);
      });
      void exited.then((code) => reject(new Error(`ended with ${code}: ${stderr}`)));
    });
    return { child, exited, url, dataHome, temporary, log, stdout: () => stdout, stderr: () => stderr };
  }

  it.each<[string, NodeJS.Signals, "group" | "script", number]>([
    ["the terminal hangs up", "SIGHUP", "group", 129],
    ["Ctrl+C is pressed", "SIGINT", "group", 130],
    ["it is asked to stop", "SIGTERM", "script", 143],
  ])("when %s leaves nothing of the run behind, and the sandbox keeps what it answered", async (_name, signal, target, status) => {
    const run = await startRun();
    const client = new Client({ url: run.url });
    const token = await client.signIn(ADMIN);
    expect((await client.call("POST", "/api/v1/companies/1/dms/tags", { token, json: { name: `avant ${signal}` } })).status).toBe(201);
    const started = runningIn(run.child.pid!).map(({ command }) => command).join("\n");
    expect(started).toMatch(/^Xvfb /m);
    expect(started).toMatch(/^dbus-daemon .*--session/m);
    if (hasAccessibilityBus) expect(started).toMatch(/dbus-daemon .*accessibility\.conf/);

    process.kill(target === "group" ? -run.child.pid! : run.child.pid!, signal);
    expect(await run.exited).toBe(status);
    await until(() => runningIn(run.child.pid!).length === 0);
    // The terminal hears the steps only; what the program and its helpers print is in the log.
    expect(run.stdout()).not.toContain("program ready");
    expect(readFileSync(run.log, "utf8")).toContain("program ready");
    expect(run.stdout()).toMatch(/the run has ended\n$/);
    // The loader's compile cache is meant to stay.
    expect(readdirSync(run.temporary).filter((name) => !name.startsWith("tsx-"))).toEqual([]);

    const next = new Client(await startSandbox({ port: 0, stateDir: join(run.dataHome, "vesk-sandbox") }));
    try {
      const tags = await next.call("GET", "/api/v1/companies/1/dms/tags", { token: await next.signIn(ADMIN) });
      expect(tags.body.map((tag: { name: string }) => tag.name)).toContain(`avant ${signal}`);
    } finally {
      await next.sandbox.close();
    }
  }, SLOW);

  it("tells the terminal when the sandbox stops during the run, and ends the run", async () => {
    const run = await startRun();
    const server = runningIn(run.child.pid!).find(({ command }) => /^node .*src\/main\.ts --port /.test(command));
    process.kill(server!.pid, "SIGKILL");
    expect(await run.exited).toBe(1);
    expect(run.stderr()).toContain("the sandbox ERP server stopped during the run (status 137;");
    expect(run.stdout()).toMatch(/the run has ended\n$/);
    await until(() => runningIn(run.child.pid!).length === 0);
  }, SLOW);
});

describe("the run command's kept data and options", () => {
  const kept = (dataHome: string) => join(dataHome, "vesk-sandbox");
  const runScript = (args: string[], env: NodeJS.ProcessEnv = {}) => {
    const dataHome = mkdtempSync(join(stateDir, "run-"));
    const child = spawn(join(repo, "scripts/run"), args, {
      env: { ...process.env, XDG_DATA_HOME: dataHome, VESK_BUILD_DIR: join(dataHome, "build"), VESK_API_BASE_URL: "", ...env },
    });
    let [stdout, stderr] = ["", ""];
    child.stdout.on("data", (chunk: Buffer) => (stdout += chunk.toString()));
    child.stderr.on("data", (chunk: Buffer) => (stderr += chunk.toString()));
    const exited = new Promise<number | null>((resolve) => child.once("close", resolve));
    return { dataHome, exited, stdout: () => stdout, stderr: () => stderr };
  };

  it("sets the kept data aside in a dated folder beside them, named in its output, and deletes nothing", async () => {
    const dataHome = mkdtempSync(join(stateDir, "aside-"));
    mkdirSync(kept(dataHome));
    writeFileSync(join(kept(dataHome), "state.json"), "{}");
    const script = 'source "$1/scripts/lib/kept-data.sh" && set_data_aside "$2" && set_data_aside "$2"';
    const child = spawn("bash", ["-c", script, "bash", repo, kept(dataHome)]);
    let stdout = "";
    child.stdout.on("data", (chunk: Buffer) => (stdout += chunk.toString()));
    expect(await new Promise((resolve) => child.once("close", resolve))).toBe(0);
    // Said once: the second call finds nothing left to set aside.
    const said = /^the kept data are set aside in (\S+); this run starts from the seed data\n$/.exec(stdout);
    expect(said?.[1]).toMatch(new RegExp(`^${kept(dataHome)}-set-aside-\\d{4}-\\d{2}-\\d{2}-\\d{6}$`));
    expect(readFileSync(join(said![1]!, "state.json"), "utf8")).toBe("{}");
    expect(existsSync(kept(dataHome))).toBe(false);
  });

  it("looks at the data folder before building: one another run holds stops it, and --fresh sets nothing aside", async () => {
    const dataHome = mkdtempSync(join(stateDir, "held-"));
    const holder = await startSandbox({ port: 0, stateDir: kept(dataHome) });
    mkdirSync(join(dataHome, "build"));
    writeFileSync(join(dataHome, "build", "run.log"), "the holding run's output\n");
    try {
      const run = runScript(["--fresh"], { XDG_DATA_HOME: dataHome, VESK_BUILD_DIR: join(dataHome, "build") });
      expect(await run.exited).toBe(1);
      expect(run.stderr()).toContain(`its folder ${kept(dataHome)} is in use by another sandbox server`);
      expect(run.stderr()).toContain("nothing was built or started; the kept data are as they were");
      // Nothing built, nothing set aside, and the log of the run holding the folder left as it was.
      expect(readdirSync(join(dataHome, "build"))).toEqual(["run.log"]);
      expect(readFileSync(join(dataHome, "build", "run.log"), "utf8")).toBe("the holding run's output\n");
      expect(readdirSync(dataHome).sort()).toEqual(["build", "vesk-sandbox"]);
    } finally {
      await holder.close();
    }
  }, SLOW);

  it.each([
    [["--port", "70000"], {}],
    [["--port"], {}],
    [["--port=80a"], {}],
    [[], { VESK_SANDBOX_PORT: "0" }],
    [["--verbose"], {}],
  ])("refuses %j %j before anything else", async (args, env) => {
    const run = runScript(args, env);
    expect(await run.exited).toBe(2);
    expect(run.stderr()).toMatch(/port must be a whole number from 1 to 65535|usage: scripts\/run \[--fresh\] \[--port N\]/);
    expect(readdirSync(run.dataHome)).toEqual([]);
  });
});
