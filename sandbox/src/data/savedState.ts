// A run's whole state kept in a folder, so a sandbox started again finds what the last run left:
// state.json holds the data and the sessions and names each file by the SHA-256 of its bytes, which
// lie in files/ under that name. Files are written before the state that names them, and both through
// writeFileAtomic, so a stop at any moment leaves the previous state readable. The folder is held by
// one server at a time, from before the state is read until after the last save.
import { createHash } from "node:crypto";
import { readFile, readdir, rm, stat } from "node:fs/promises";
import { readFileSync, renameSync } from "node:fs";
import { join } from "node:path";
import type { Sessions } from "../auth/sessions.js";
import { TEMP_SUFFIX, writeFileAtomic } from "./atomicFile.js";
import { makeFolder } from "./folder.js";
import { holdFolder, type FolderHold } from "./folderLock.js";
import type { Store, StoreData } from "./store.js";

// Raised when a saved state can be neither read nor set aside, or the folder cannot be written:
// starting from the seed would then overwrite the state at the first change, or keep nothing.
export class StateError extends Error {}

// Raised to every change whose state could not be written; the store is back to the last state on disk.
export class NotKept extends Error {}

// Bumped whenever the layout of state.json changes, so an older file is refused by name.
const FORMAT = 1;
const STATE_FILE = "state.json";
const FILES_DIR = "files";
const DIGEST = /^[0-9a-f]{64}$/;
const DIGESTS = /[0-9a-f]{64}/g;
// How much of a value read from the file is quoted, and of a whole reason.
const QUOTED_CHARS = 40;
const REASON_CHARS = 300;

interface StateFile {
  format: number;
  store: StoreData;
  files: Record<string, string>;
  sessions: [string, string][];
}

// A set-aside state that is not whole may name any file; null stands for "all of them".
type Names = Set<string> | null;

interface Batch {
  done: Promise<void>;
  resolve(): void;
  reject(err: Error): void;
}

/** One change between its start and its answer: kept() resolves once the state holding it is on disk. */
export interface Change {
  kept(): Promise<void>;
}

const sha256 = (bytes: Buffer) => createHash("sha256").update(bytes).digest("hex");
const message = (err: unknown) => (err instanceof Error ? err.message : String(err));
const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;
const kindOf = (value: unknown) => (Array.isArray(value) ? "list" : typeof value);

function isMissing(err: unknown): boolean {
  return isObject(err) && err.code === "ENOENT";
}

function isFull(err: unknown): boolean {
  return isObject(err) && (err.code === "ENOSPC" || err.code === "EDQUOT");
}

// Text taken from a file, fit for a terminal: control and undecodable characters shown as "?", and
// at most `max` characters of it.
function printable(text: string, max: number): string {
  const shown = Array.from(text.replace(/[\p{C}\uFFFD]/gu, "?"));
  return shown.length > max ? `${shown.slice(0, max).join("")}…` : shown.join("");
}

function batch(): Batch {
  let resolve!: () => void;
  let reject!: (err: Error) => void;
  const done = new Promise<void>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { done, resolve, reject };
}

function namesIn(text: string): Names {
  try {
    JSON.parse(text);
  } catch {
    return null;
  }
  return new Set(text.match(DIGESTS));
}

function unwritable(dir: string, err: unknown): string {
  return `cannot write its folder ${dir}${isFull(err) ? ": its disk is full" : ""} (${message(err)})`;
}

/**
 * Makes the folder when missing and holds it, changing nothing in it; a StateError names the folder
 * when it cannot be made or another server holds it. A launcher checks a folder with it, then lets it go.
 */
export async function takeFolder(dir: string): Promise<FolderHold> {
  try {
    await makeFolder(dir);
  } catch (err) {
    throw new StateError(`sandbox: ${unwritable(dir, err)}`);
  }
  const hold = await holdFolder(dir);
  if (!hold) {
    throw new StateError(`sandbox: its folder ${dir} is in use by another sandbox server; one folder serves one run at a time: end that run first, or give this one another folder`);
  }
  return hold;
}

export class SavedState {
  readonly path: string;
  private readonly filesDir: string;
  // Digests of the files known to be in files/, filled from the folder at the first save.
  private onDisk: Set<string> | null = null;
  // Buffers are never changed in place, so each one's digest is worked out once.
  private readonly digests = new WeakMap<Buffer, string>();
  // The state last written whole, which a failed save puts back.
  private kept: { text: string; blobs: Map<string, Buffer> } | null = null;
  // The files each set-aside state names, by its name, size and time.
  private readonly asideNames = new Map<string, { stamp: string; names: Names }>();
  // The save the changes answered now wait for, and the one running.
  private next: Batch | null = null;
  private running: Promise<void> | null = null;
  // Changes begun and not yet waiting for a save.
  private active = 0;
  // Set once a save failed, until the store is put back to the last state on disk.
  private failure: NotKept | null = null;
  private hold: FolderHold | null = null;

  constructor(
    private readonly dir: string,
    private readonly store: Store,
    private readonly sessions: Sessions,
  ) {
    this.path = join(dir, STATE_FILE);
    this.filesDir = join(dir, FILES_DIR);
  }

  /**
   * Makes the folder when missing and holds it for this server, changing nothing in it; a StateError
   * names the folder when it cannot be made or another server holds it.
   */
  async take(): Promise<void> {
    this.hold = await takeFolder(this.dir);
  }

  /** Lets the folder go, once the last save has ended. */
  async release(): Promise<void> {
    await this.flush();
    await this.hold?.release();
    this.hold = null;
  }

  /**
   * With the folder taken: checks that it can be written (a StateError names it when not), removes
   * what writes cut short left, puts the saved state into the store and the sessions unless `fresh`,
   * and writes the state the run starts from. True when a saved state was read; a state that could not
   * be read is renamed aside (and said so on stderr).
   */
  async open(fresh: boolean): Promise<boolean> {
    try {
      await makeFolder(this.filesDir);
      await this.removeTemporaries();
    } catch (err) {
      throw new StateError(`sandbox: ${this.unwritable(err)}`);
    }
    const restored = !fresh && this.load();
    try {
      await this.write();
    } catch (err) {
      throw new StateError(`sandbox: ${this.unwritable(err)}`);
    }
    return restored;
  }

  /** Called as a change starts, before it touches the store; its answer waits for kept(), asked once. */
  begin(): Change {
    this.active += 1;
    return {
      kept: () => {
        this.active -= 1;
        return this.keep();
      },
    };
  }

  /** Resolves once every save asked for so far has ended. */
  flush(): Promise<void> {
    return this.running ?? Promise.resolve();
  }

  private unwritable(err: unknown): string {
    return unwritable(this.dir, err);
  }

  // Only this server writes in the folder, so a temporary file is what a write cut short by a crash
  // or a full disk left: it would hold its room for good.
  private async removeTemporaries(): Promise<void> {
    await rm(`${this.path}${TEMP_SUFFIX}`, { force: true });
    for (const name of await readdir(this.filesDir)) {
      if (name.endsWith(TEMP_SUFFIX)) await rm(join(this.filesDir, name), { force: true });
    }
  }

  // Changes asked while a save runs share the next one, of the state at its start.
  private keep(): Promise<void> {
    if (this.failure) {
      const failure = this.failure;
      this.putBackWhenQuiet();
      return Promise.reject(failure);
    }
    this.next ??= batch();
    const done = this.next.done;
    this.running ??= this.drain();
    return done;
  }

  private async drain(): Promise<void> {
    while (this.next) {
      const current = this.next;
      this.next = null;
      try {
        await this.write();
        current.resolve();
      } catch (err) {
        console.error(`sandbox: could not save the state in ${this.path}: ${message(err)}`);
        // The changes asked while it ran wait for the next save and are in the store too, so they
        // fail with this one.
        this.failure = new NotKept(`Not saved: the sandbox ${this.unwritable(err)}`);
        current.reject(this.failure);
        (this.next as Batch | null)?.reject(this.failure);
        this.next = null;
        this.onDisk = null;
      }
    }
    this.running = null;
    this.putBackWhenQuiet();
  }

  // The store goes back to the last state on disk only once no change is under way, so none that
  // began before is answered as kept after it.
  private putBackWhenQuiet(): void {
    if (!this.failure || this.active > 0 || this.running || !this.kept) return;
    const { text, blobs } = this.kept;
    const state = this.parse(text, (digest) => blobs.get(digest)!);
    this.store.restore(state.data, state.files);
    this.sessions.restore(state.sessions);
    this.failure = null;
  }

  /** Puts the saved state into the store and the sessions; false when there is none or it was set aside. */
  private load(): boolean {
    let text: string;
    try {
      text = readFileSync(this.path, "utf8");
    } catch (err) {
      if (isMissing(err)) return false;
      return this.setAside(err);
    }
    let state: ReturnType<SavedState["parse"]>;
    try {
      state = this.parse(text, (digest) => {
        const bytes = readFileSync(join(this.filesDir, digest));
        if (sha256(bytes) !== digest) throw new Error(`the file ${join(this.filesDir, digest)} does not match its name`);
        return bytes;
      });
    } catch (err) {
      return this.setAside(err);
    }
    this.store.restore(state.data, state.files);
    this.sessions.restore(state.sessions);
    return true;
  }

  private async write(): Promise<void> {
    // Everything is read at once, before the first wait, so the state written is one moment's.
    const files: Record<string, string> = {};
    const blobs = new Map<string, Buffer>();
    for (const [key, bytes] of this.store.files) {
      let digest = this.digests.get(bytes);
      if (digest === undefined) {
        digest = sha256(bytes);
        this.digests.set(bytes, digest);
      }
      files[key] = digest;
      blobs.set(digest, bytes);
    }
    const state: StateFile = { format: FORMAT, store: this.store.data(), files, sessions: this.sessions.entries() };
    const text = JSON.stringify(state);

    await makeFolder(this.filesDir);
    this.onDisk ??= new Set(await readdir(this.filesDir));
    for (const [digest, bytes] of blobs) {
      if (this.onDisk.has(digest)) continue;
      await writeFileAtomic(join(this.filesDir, digest), bytes);
      this.onDisk.add(digest);
    }
    await writeFileAtomic(this.path, text);
    this.kept = { text, blobs };
    // The change is kept by now: a file left behind costs only room, so it does not fail the save.
    await this.removeUnnamed(this.onDisk, blobs).catch((err: unknown) => {
      console.error(`sandbox: could not remove unused files from ${this.filesDir}: ${message(err)}`);
    });
  }

  private async removeUnnamed(onDisk: Set<string>, named: Map<string, Buffer>): Promise<void> {
    const unnamed = [...onDisk].filter((name) => !named.has(name));
    if (unnamed.length === 0) return;
    const aside = await this.namedAside();
    for (const name of unnamed) {
      if (aside === null || aside.has(name)) continue;
      await rm(join(this.filesDir, name), { force: true });
      onDisk.delete(name);
    }
  }

  // The files the other state files of the folder name (set aside, or copies kept beside it), which
  // stay so that any of them can be put back as state.json.
  private async namedAside(): Promise<Names> {
    const all = new Set<string>();
    const seen = new Set<string>();
    for (const name of await readdir(this.dir)) {
      if (!name.startsWith(`${STATE_FILE}.`) || name === `${STATE_FILE}${TEMP_SUFFIX}`) continue;
      const path = join(this.dir, name);
      const info = await stat(path);
      if (!info.isFile()) continue;
      seen.add(name);
      const stamp = `${info.size}:${info.mtimeMs}`;
      let known = this.asideNames.get(name);
      if (known?.stamp !== stamp) {
        known = { stamp, names: namesIn(await readFile(path, "utf8")) };
        this.asideNames.set(name, known);
      }
      if (known.names === null) return null;
      for (const digest of known.names) all.add(digest);
    }
    for (const name of this.asideNames.keys()) if (!seen.has(name)) this.asideNames.delete(name);
    return all;
  }

  private parse(text: string, bytesOf: (digest: string) => Buffer): { data: StoreData; files: Map<string, Buffer>; sessions: [string, string][] } {
    const state: unknown = JSON.parse(text);
    if (!isObject(state)) throw new Error("it holds no JSON object");
    if (state.format !== FORMAT) throw new Error(`its format is ${printable(String(JSON.stringify(state.format)), QUOTED_CHARS)}, this sandbox reads format ${FORMAT}`);
    const { store, files, sessions } = state as Partial<Record<keyof StateFile, unknown>>;
    // The fresh store shows what each member must be.
    const expected = this.store.data();
    if (!isObject(store)) throw new Error("it has no store");
    for (const [name, value] of Object.entries(expected)) {
      if (kindOf(store[name]) !== kindOf(value)) throw new Error(`its store member ${name} is not a ${kindOf(value)}`);
    }
    if (!Array.isArray(sessions) || !sessions.every((s) => Array.isArray(s) && s.length === 2 && s.every((v) => typeof v === "string"))) {
      throw new Error("its sessions are not [digest, user id] pairs");
    }
    if (!isObject(files)) throw new Error("it has no file list");
    const bytesOfDigest = new Map<string, Buffer>();
    const restored = new Map<string, Buffer>();
    for (const [key, digest] of Object.entries(files)) {
      if (typeof digest !== "string" || !DIGEST.test(digest)) throw new Error(`its file ${printable(key, QUOTED_CHARS)} has no SHA-256 name`);
      let bytes = bytesOfDigest.get(digest);
      if (bytes === undefined) {
        bytes = bytesOf(digest);
        bytesOfDigest.set(digest, bytes);
        this.digests.set(bytes, digest);
      }
      restored.set(key, bytes);
    }
    return { data: store as StoreData, files: restored, sessions: sessions as [string, string][] };
  }

  private setAside(reason: unknown): false {
    const aside = `${this.path}.damaged-${new Date().toISOString().replace(/[:.]/g, "-")}`;
    // The JSON reader's reason quotes a few of the file's own bytes.
    const why = printable(message(reason), REASON_CHARS);
    try {
      renameSync(this.path, aside);
    } catch (err) {
      throw new StateError(`sandbox: the saved state ${this.path} cannot be read (${why}) nor set aside (${message(err)}); move it away to start again`);
    }
    console.error(`sandbox: the saved state ${this.path} cannot be read (${why}); it is kept as ${aside} and this run starts from the seed`);
    return false;
  }
}
