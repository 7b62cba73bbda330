import { spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { createServer } from "node:net";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, statSync, symlinkSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { makePdf } from "../src/data/sampleFiles.js";
import { startSandbox } from "../src/server.js";
import { ADMIN, Client, type Answer } from "./helpers.js";
import { mountSmallDisk } from "./smallDisk.js";

const root = fileURLToPath(new URL("..", import.meta.url));
const entries = "/api/v1/companies/1/entries";
const documents = "/api/v1/companies/1/dms/documents";
const pdf = makePdf(["Contrat de bail 2026"]);
const LABEL = "Loyer du dépôt de Blida";
// Each test starts the server as a program once or twice, which a busy machine makes slow.
const SLOW = 60_000;

interface Run {
  client: Client<{ url: string }>;
  restored: boolean;
  stderr: () => string;
  stop(): Promise<number | null>;
  /** Ends the server at once, as a crash or a power cut would: no last save. */
  kill(): Promise<void>;
}

const running = new Set<Run>();
const scratch: string[] = [];

// Started as scripts/run starts it: node with the tsx loader, the state kept in a folder of the
// user's data directory (here a throwaway XDG_DATA_HOME).
async function startRun(stateDir: string, ...extra: string[]): Promise<Run> {
  const child = spawn(process.execPath, ["--import", "tsx", "src/main.ts", "--port", "0", "--state-dir", stateDir, ...extra], { cwd: root });
  let text = "";
  child.stderr.on("data", (chunk: Buffer) => (text += chunk.toString()));
  const stderr = () => text;
  // Once its output is all read too.
  const exited = new Promise<number | null>((resolve) => child.once("close", resolve));
  const { url, restored } = await new Promise<{ url: string; restored: boolean }>((resolve, reject) => {
    let address = "";
    createInterface({ input: child.stdout }).on("line", (line) => {
      address = /^sandbox listening on (\S+)$/.exec(line)?.[1] ?? address;
      const state = /^sandbox state kept in (.+), (restored from the last run|started from the seed)$/.exec(line);
      if (state) {
        expect(state[1]).toBe(join(stateDir, "state.json"));
        resolve({ url: address, restored: state[2] === "restored from the last run" });
      }
    });
    void exited.then((code) => reject(new Error(`the sandbox ended with ${code}: ${stderr()}`)));
  });
  const run: Run = {
    client: new Client({ url }),
    restored,
    stderr,
    stop: () => {
      running.delete(run);
      child.kill("SIGTERM");
      return exited;
    },
    kill: async () => {
      running.delete(run);
      child.kill("SIGKILL");
      await exited;
    },
  };
  running.add(run);
  return run;
}

function stateDirIn(dataHome: string): string {
  return join(dataHome, "vesk-sandbox");
}

function newDataHome(): string {
  const dir = mkdtempSync(join(tmpdir(), "sandbox-state-"));
  scratch.push(dir);
  return dir;
}

const line = (account_num: string, debit: number, credit: number) => ({ account_num, debit, credit, tier_id: null, label: null, sort_order: 0 });
const entryOf = (label: string) => ({ date: "2026-03-31", label, lines: [line("626", 45000, 0), line("512", 0, 45000)], dms_refs: [] });

// One run's work: a sign-in, a journal entry and an uploaded document, then a stop.
async function workThenStop(stateDir: string): Promise<{ token: string; entryId: string; documentId: string }> {
  const run = await startRun(stateDir);
  const token = await run.client.signIn(ADMIN);
  const entry = await run.client.call("POST", entries, { token, json: entryOf(LABEL) });
  expect(entry.status).toBe(201);
  const form = new FormData();
  form.append("title", "Contrat de bail");
  form.append("doc_type", "contract");
  form.append("file", new Blob([new Uint8Array(pdf)], { type: "application/pdf" }), "bail.pdf");
  const upload = await run.client.call("POST", documents, { token, form });
  expect(upload.status).toBe(201);
  // Stopped at once after the last answer: the stop itself must get the last change to the disk.
  expect(await run.stop()).toBe(0);
  return { token, entryId: entry.body.id as string, documentId: upload.body.id as string };
}

async function listedEntries(run: Run, token: string, search = ""): Promise<{ id: string; label: string }[]> {
  const listed = await run.client.call("GET", `${entries}?limit=500&search=${encodeURIComponent(search)}`, { token });
  return listed.body.data;
}

async function entryLabels(run: Run, token: string): Promise<string[]> {
  return (await listedEntries(run, token)).map((e) => e.label);
}

let base: string;
let work: Awaited<ReturnType<typeof workThenStop>>;

// Each test starts from a copy of one run's saved state.
function copyOfBase(): string {
  const dir = stateDirIn(newDataHome());
  cpSync(base, dir, { recursive: true });
  return dir;
}

beforeAll(async () => {
  base = stateDirIn(newDataHome());
  work = await workThenStop(base);
}, SLOW);

afterEach(async () => {
  await Promise.all([...running].map((run) => run.stop()));
});

afterAll(() => {
  for (const dir of scratch) rmSync(dir, { recursive: true, force: true });
});

describe("a run started with a state folder", () => {
  it("finds the last run's entry, document bytes and session, and goes on with fresh ids", async () => {
    const dir = copyOfBase();
    // What a stop in the middle of a save leaves beside the last whole state.
    writeFileSync(join(dir, "state.json.tmp"), '{"format":1,"store":{"ro');
    const run = await startRun(dir);
    expect(run.restored).toBe(true);
    const me = await run.client.call("GET", "/api/v1/auth/me", { token: work.token });
    expect(me.status).toBe(200);
    expect(me.body.user.email).toBe(ADMIN.email);

    const entry = await run.client.call("GET", `${entries}/${work.entryId}`, { token: work.token });
    expect(entry.body).toMatchObject({ label: LABEL, total_debit: 45000 });
    const doc = await run.client.call("GET", `${documents}/${work.documentId}`, { token: work.token });
    expect(doc.body).toMatchObject({ title: "Contrat de bail", size_bytes: pdf.length });
    const raw = await fetch(`${run.client.sandbox.url}${documents}/${work.documentId}/raw`, { headers: { Authorization: `Bearer ${work.token}` } });
    expect(Buffer.from(await raw.arrayBuffer()).equals(pdf)).toBe(true);

    const tag = await run.client.call("POST", "/api/v1/companies/1/dms/tags", { token: work.token, json: { name: "bail" } });
    expect(tag.status).toBe(201);
    expect(Number(tag.body.id)).toBeGreaterThan(Math.max(Number(work.entryId), Number(work.documentId)));
  }, SLOW);


  it("keeps every one of many changes sent at once, saves running while others are asked", async () => {
    const dir = copyOfBase();
    const first = new Client(await startSandbox({ port: 0, stateDir: dir }));
    const names = Array.from({ length: 30 }, (_, i) => `lot-${i}`);
    const created = await Promise.all(names.map((name) => first.call("POST", "/api/v1/companies/1/dms/tags", { token: work.token, json: { name } })));
    expect(created.map((answer) => answer.status)).toEqual(names.map(() => 201));
    await first.sandbox.close();

    const next = new Client(await startSandbox({ port: 0, stateDir: dir }));
    try {
      const tags = await next.call("GET", "/api/v1/companies/1/dms/tags", { token: work.token });
      expect(tags.body.map((tag: { name: string }) => tag.name)).toEqual(expect.arrayContaining(names));
    } finally {
      await next.sandbox.close();
    }
  });
});

type Damage = [string, (dir: string) => void, RegExp];

const cutShort: Damage = ["cut short", (dir) => truncateSync(join(dir, "state.json"), Math.floor(statSync(join(dir, "state.json")).size / 2)), /JSON/];
const otherFormat: Damage = [
  "of another format",
  (dir) => {
    const state = JSON.parse(readFileSync(join(dir, "state.json"), "utf8"));
    writeFileSync(join(dir, "state.json"), JSON.stringify({ ...state, format: 0 }));
  },
  /its format is 0, this sandbox reads format 1/,
];
// Bytes that would move the cursor, clear the screen and retitle the window if they reached a terminal.
const garbage: Damage = [
  "garbage",
  (dir) => writeFileSync(join(dir, "state.json"), Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x1b]), Buffer.from("[2J\u001b]0;owned\u0007".repeat(200))])),
  /JSON/,
];

// Every file of the folder by its path, with its bytes.
function contentsOf(dir: string): Map<string, string> {
  const names = readdirSync(dir, { recursive: true, encoding: "utf8" }).filter((name) => statSync(join(dir, name)).isFile());
  return new Map(names.sort().map((name) => [name, createHash("sha256").update(readFileSync(join(dir, name))).digest("hex")]));
}

describe("a start that cannot serve", () => {
  it.each<[string, (dir: string) => Promise<{ args: string[]; reason: string; end(): Promise<unknown> }>]>([
    [
      "because its port is taken",
      async () => {
        const other = createServer();
        await new Promise<void>((resolve) => other.listen(0, "127.0.0.1", resolve));
        const port = (other.address() as { port: number }).port;
        return {
          args: ["--port", String(port)],
          reason: `the sandbox ended with 3: sandbox: cannot listen on port ${port}`,
          end: () => new Promise((resolve) => other.close(resolve)),
        };
      },
    ],
    [
      "because another run holds its folder",
      async (dir) => {
        const holder = await startRun(dir);
        return { args: [], reason: `the sandbox ended with 1: sandbox: its folder ${dir} is in use by another sandbox server`, end: () => holder.stop() };
      },
    ],
  ])("%s changes nothing in the folder, even with --fresh", async (_name, refuse) => {
    const dir = copyOfBase();
    const before = contentsOf(dir);
    const refusal = await refuse(dir);
    try {
      await expect(startRun(dir, "--fresh", ...refusal.args)).rejects.toThrow(refusal.reason);
      expect(contentsOf(dir)).toEqual(before);
    } finally {
      await refusal.end();
    }
    const next = await startRun(dir);
    expect(next.restored).toBe(true);
    expect((await next.client.call("GET", `${entries}/${work.entryId}`, { token: work.token })).body.label).toBe(LABEL);
    expect((await next.client.call("GET", `${documents}/${work.documentId}`, { token: work.token })).status).toBe(200);
  }, SLOW);
});

describe("a folder held by one run", () => {
  it("refuses a second run on it, which gives no id twice, and is free again once the first is killed", async () => {
    const dir = copyOfBase();
    const first = await startRun(dir);
    // The same folder by another name is held too.
    const link = `${dir}-link`;
    symlinkSync(dir, link);
    await expect(startRun(link)).rejects.toThrow(`its folder ${link} is in use by another sandbox server; one folder serves one run at a time`);
    const posted = await first.client.call("POST", entries, { token: work.token, json: entryOf("Écriture du premier") });
    expect(posted.status).toBe(201);
    await first.kill();

    const next = await startRun(dir);
    expect(next.restored).toBe(true);
    const after = await next.client.call("POST", entries, { token: work.token, json: entryOf("Écriture du suivant") });
    expect(Number(after.body.id)).toBeGreaterThan(Number(posted.body.id));
    expect(await entryLabels(next, work.token)).toEqual(expect.arrayContaining(["Écriture du premier", "Écriture du suivant"]));
  }, SLOW);
});

describe("an unreadable saved state", () => {
  it.each<Damage>([
    cutShort,
    otherFormat,
    ["naming a missing file", (dir) => rmSync(join(dir, "files", readdirSync(join(dir, "files"))[0]!)), /ENOENT/],
    garbage,
])("%s is set aside with a message, and the run starts from the seed", async (_name, damage, reason) => {
    const dir = copyOfBase();
    damage(dir);
    const damaged = readFileSync(join(dir, "state.json"));
    const run = await startRun(dir);
    expect(run.restored).toBe(false);
    const aside = readdirSync(dir).filter((name) => name.startsWith("state.json.damaged-"));
    expect(aside).toHaveLength(1);
    expect(readFileSync(join(dir, aside[0]!)).equals(damaged)).toBe(true);
    expect(run.stderr()).toContain(`the saved state ${join(dir, "state.json")} cannot be read`);
    expect(run.stderr()).toContain(`it is kept as ${join(dir, aside[0]!)}`);
    expect(run.stderr()).toMatch(reason);
    // What the file holds is quoted short and printable only.
    expect(run.stderr()).not.toMatch(/[^\P{Cc}\n]/u);
    for (const said of run.stderr().split("\n")) expect(said.length).toBeLessThan(400);

    expect((await run.client.call("GET", "/api/v1/auth/me", { token: work.token })).status).toBe(401);
    const token = await run.client.signIn(ADMIN);
    expect(await entryLabels(run, token)).not.toContain(LABEL);
    // The seed's first save leaves the set-aside file as it was.
    expect(await run.stop()).toBe(0);
    expect(readFileSync(join(dir, aside[0]!)).equals(damaged)).toBe(true);
    expect(readdirSync(dir)).toContain("state.json");
  }, SLOW);
});

describe("going back to the seed", () => {
  it.each<[string, string[], (run: Run) => Promise<unknown>]>([
    ["the reset hook", [], (run) => run.client.call("POST", "/__sandbox/reset", { json: { sessions: true } })],
    ["--fresh", ["--fresh"], () => Promise.resolve()],
  ])("with %s replaces the saved state, sessions included", async (_name, args, goBack) => {
    const dir = copyOfBase();
    const first = await startRun(dir, ...args);
    await goBack(first);
    expect(await first.stop()).toBe(0);

    const next = await startRun(dir);
    expect(next.restored).toBe(true);
    expect((await next.client.call("GET", "/api/v1/auth/me", { token: work.token })).status).toBe(401);
    const token = await next.client.signIn(ADMIN);
    expect(await entryLabels(next, token)).not.toContain(LABEL);
    expect((await next.client.call("GET", `${documents}/${work.documentId}`, { token })).status).toBe(404);
  }, SLOW);
});

describe("an answered change", () => {
  it.each([
    [1, 1],
    [8, 60],
  ])("of %i client(s) posting, killed after %i answers, is kept, and its id is never given again", async (clients, answers) => {
    const dir = copyOfBase();
    const first = await startRun(dir);
    const answered: Answer[] = [];
    let killed: Promise<void> | null = null;
    const post = async (client: number) => {
      for (let i = 0; killed === null; i++) {
        let answer: Answer;
        try {
          answer = await first.client.call("POST", entries, { token: work.token, json: entryOf(`Lot ${client}-${i}`) });
        } catch (err) {
          // Only the kill may cut a request short.
          if (killed === null) throw err;
          return;
        }
        answered.push(answer);
        if (answered.length >= answers) killed ??= first.kill();
      }
    };
    await Promise.all(Array.from({ length: clients }, (_, client) => post(client)));
    await killed;
    expect(answered.map((answer) => answer.status)).toEqual(answered.map(() => 201));

    const next = await startRun(dir);
    const ids = answered.map((answer) => answer.body.id as string);
    const kept = await listedEntries(next, work.token, "Lot ");
    expect(kept.map((entry) => entry.id)).toEqual(expect.arrayContaining(ids));
    expect(new Set(ids).size).toBe(ids.length);
    const after = await next.client.call("POST", entries, { token: work.token, json: entryOf("Après la coupure") });
    expect(Number(after.body.id)).toBeGreaterThan(Math.max(...ids.map(Number)));
  }, SLOW);
});

describe("a set-aside state", () => {
  it.each<Damage>([cutShort, otherFormat, garbage])("%s keeps every file it may name, so its intact copy put back starts whole", async (_name, damage) => {
    const dir = copyOfBase();
    const intact = readFileSync(join(dir, "state.json"));
    damage(dir);
    const run = await startRun(dir);
    expect(run.restored).toBe(false);
    await run.client.signIn(ADMIN);
    expect(await run.stop()).toBe(0);

    writeFileSync(join(dir, "state.json"), intact);
    const back = await startRun(dir);
    expect(back.restored).toBe(true);
    const raw = await fetch(`${back.client.sandbox.url}${documents}/${work.documentId}/raw`, { headers: { Authorization: `Bearer ${work.token}` } });
    expect(Buffer.from(await raw.arrayBuffer()).equals(pdf)).toBe(true);

    // Once no state names it any more, a file goes at the next save.
    for (const name of readdirSync(dir).filter((name) => name.startsWith("state.json.damaged-"))) rmSync(join(dir, name));
    await back.client.call("POST", "/__sandbox/reset");
    expect(await back.stop()).toBe(0);
    expect(readdirSync(join(dir, "files"))).not.toContain(createHash("sha256").update(pdf).digest("hex"));
  }, SLOW);
});

describe("a state folder that cannot be written", () => {
  const readOnly = mountSmallDisk("1m", { readOnly: true, prepare: (disk) => mkdirSync(join(disk, "vesk-sandbox")) });
  afterAll(() => ("unmount" in readOnly ? readOnly.unmount() : undefined));

  it.skipIf(!("dir" in readOnly))(`that is read-only stops the start with that reason${"reason" in readOnly ? ` (not run: ${readOnly.reason})` : ""}`, async () => {
    const dir = "dir" in readOnly ? join(readOnly.dir, "vesk-sandbox") : "";
    await expect(startRun(dir)).rejects.toThrow(`the sandbox ended with 1: sandbox: cannot write its folder ${dir} (EROFS: read-only file system, mkdir '${dir}/files')`);
  }, SLOW);

  it.each<[string, (home: string) => string]>([
    [
      "lies under a regular file",
      (home) => {
        writeFileSync(join(home, "vesk-sandbox"), "");
        return join(home, "vesk-sandbox", "state");
      },
    ],
    [
      "has a regular file where its files go",
      (home) => {
        const dir = stateDirIn(home);
        mkdirSync(dir);
        writeFileSync(join(dir, "files"), "");
        return dir;
      },
    ],
  ])("that %s stops the start with a message naming it", async (_name, make) => {
    const dir = make(newDataHome());
    await expect(startRun(dir)).rejects.toThrow(`the sandbox ended with 1: sandbox: cannot write its folder ${dir}`);
  }, SLOW);

  it("taken away while the server runs makes changes answer 503 with that message, and keeps none of them", async () => {
    const dir = copyOfBase();
    const run = await startRun(dir);
    renameSync(dir, `${dir}.away`);
    writeFileSync(dir, "");
    // Several at once, so some wait for the write after the one that fails.
    const refused = await Promise.all([1, 2, 3, 4].map(() => run.client.call("POST", entries, { token: work.token, json: entryOf("Écriture refusée") })));
    for (const answer of refused) {
      expect(answer.status).toBe(503);
      expect(answer.body.error).toContain(`Not saved: the sandbox cannot write its folder ${dir} (`);
    }
    expect(await entryLabels(run, work.token)).not.toContain("Écriture refusée");

    rmSync(dir);
    renameSync(`${dir}.away`, dir);
    const kept = await run.client.call("POST", entries, { token: work.token, json: entryOf("Écriture gardée") });
    expect(kept.status).toBe(201);
    await run.kill();
    const next = await startRun(dir);
    const labels = await entryLabels(next, work.token);
    expect(labels).toContain("Écriture gardée");
    expect(labels).not.toContain("Écriture refusée");
  }, SLOW);
});
