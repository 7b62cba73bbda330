import { randomBytes } from "node:crypto";
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import type * as FsPromises from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, afterEach, describe, expect, it, vi } from "vitest";
import { startSandbox } from "../src/server.js";
import { ADMIN, Client } from "./helpers.js";
import { mountSmallDisk, usedBytes } from "./smallDisk.js";

const documents = "/api/v1/companies/1/dms/documents";
const UPLOAD_BYTES = 400 * 1024;

// A disk of `bytes` for what is written under `root`: a write that does not fit writes the part that
// fits, then fails as a full disk does.
const fakeDisk = vi.hoisted(() => ({ root: "", bytes: Infinity }));

vi.mock("node:fs/promises", async (importOriginal) => {
  const real = await importOriginal<typeof FsPromises>();
  const { usedBytes } = await import("./smallDisk.js");
  const open = async (...args: Parameters<typeof real.open>) => {
    const file = await real.open(...args);
    const [path, flags] = args;
    if (!fakeDisk.root || typeof path !== "string" || !path.startsWith(fakeDisk.root) || flags !== "w") return file;
    const write = file.writeFile.bind(file);
    file.writeFile = (async (data: string | Buffer) => {
      const bytes = typeof data === "string" ? Buffer.from(data) : data;
      const room = Math.max(0, fakeDisk.bytes - usedBytes(fakeDisk.root));
      if (bytes.length <= room) return write(bytes);
      await write(bytes.subarray(0, room));
      throw Object.assign(new Error("ENOSPC: no space left on device, write"), { code: "ENOSPC", errno: -28, syscall: "write" });
    }) as typeof file.writeFile;
    return file;
  };
  return { ...real, open, default: { ...real, open } };
});

const scratch: string[] = [];
const disk = mountSmallDisk("3m");
const mounted = "dir" in disk ? disk : null;

afterEach(() => {
  fakeDisk.root = "";
});

afterAll(() => {
  for (const dir of scratch) rmSync(dir, { recursive: true, force: true });
  mounted?.unmount();
});

function newStateDir(): string {
  const dir = mkdtempSync(join(tmpdir(), "sandbox-full-"));
  scratch.push(dir);
  return join(dir, "vesk-sandbox");
}

const temporaries = (dir: string) => readdirSync(dir, { recursive: true, encoding: "utf8" }).filter((name) => name.endsWith(".tmp"));

function upload(client: Client, token: string, title: string) {
  const form = new FormData();
  form.append("title", title);
  form.append("doc_type", "other");
  form.append("file", new Blob([new Uint8Array(randomBytes(UPLOAD_BYTES))], { type: "application/octet-stream" }), `${title}.bin`);
  return client.call("POST", documents, { token, form });
}

// Uploads until the disk is full, then checks that the refusal says so and that the run goes on.
async function fillThenGoOn(dir: string, limitDisk: () => void): Promise<void> {
  const client = new Client(await startSandbox({ port: 0, stateDir: dir }));
  const kept: string[] = [];
  let token: string;
  try {
    token = await client.signIn(ADMIN);
    limitDisk();
    let refused = null;
    for (let i = 0; i < 20 && !refused; i++) {
      const answer = await upload(client, token, `Lot disque ${i}`);
      if (answer.status === 201) kept.push(`Lot disque ${i}`);
      else refused = answer;
    }
    expect(kept.length).toBeGreaterThan(0);
    expect(refused).toMatchObject({ status: 503, body: { error: expect.stringContaining(`Not saved: the sandbox cannot write its folder ${dir}: its disk is full (ENOSPC`) } });
    // The part written before the disk filled up is gone, so what fits is kept again.
    expect(temporaries(dir)).toEqual([]);
    expect((await client.call("POST", "/api/auth/login", { json: ADMIN })).status).toBe(200);
    expect((await client.call("POST", "/api/v1/companies/1/dms/tags", { token, json: { name: "après le disque plein" } })).status).toBe(201);
  } finally {
    await client.sandbox.close();
  }
  const next = new Client(await startSandbox({ port: 0, stateDir: dir }));
  try {
    expect(next.sandbox.state?.restored).toBe(true);
    const listed = await next.call("GET", `${documents}?search=Lot%20disque`, { token });
    expect(listed.body.map((doc: { title: string }) => doc.title).sort()).toEqual(kept.sort());
  } finally {
    await next.sandbox.close();
  }
}

describe("a full disk", () => {
  it("refuses the change that does not fit with that reason, and removes what its write left", async () => {
    const dir = newStateDir();
    await fillThenGoOn(dir, () => {
      // Room for two uploads and the states beside them, not for a third.
      fakeDisk.root = dir;
      fakeDisk.bytes = usedBytes(dir) + 2.5 * UPLOAD_BYTES;
    });
  });

  it.skipIf(!mounted)(`does so on a real 3 MB filesystem too${"reason" in disk ? ` (not run: ${disk.reason})` : ""}`, async () => {
    await fillThenGoOn(join(mounted!.dir, "vesk-sandbox"), () => undefined);
  });

  it("is no bar to a start once the parts that writes cut short left are removed, which the start does", async () => {
    const dir = newStateDir();
    await (await startSandbox({ port: 0, stateDir: dir })).close();
    writeFileSync(join(dir, "files", `${"0".repeat(64)}.tmp`), Buffer.alloc(UPLOAD_BYTES));
    writeFileSync(join(dir, "state.json.tmp"), '{"format":1,"sto');
    fakeDisk.root = dir;
    fakeDisk.bytes = usedBytes(dir);
    const sandbox = await startSandbox({ port: 0, stateDir: dir });
    try {
      expect(sandbox.state?.restored).toBe(true);
      expect(temporaries(dir)).toEqual([]);
    } finally {
      await sandbox.close();
    }
  });
});
