// A run's whole state kept in a folder, so a sandbox started again finds what the last run left:
// state.json holds the data and the sessions and names each file by the SHA-256 of its bytes, which
// lie in files/ under that name. Files are written before the state that names them, and both through
// writeFileAtomic, so a stop at any moment leaves the previous state readable.
import { createHash } from "node:crypto";
import { mkdir, readdir, rm } from "node:fs/promises";
import { readFileSync, renameSync } from "node:fs";
import { join } from "node:path";
import type { Sessions } from "../auth/sessions.js";
import { writeFileAtomic } from "./atomicFile.js";
import type { Store, StoreData } from "./store.js";

// Raised when a saved state can be neither read nor set aside: starting from the seed would then
// overwrite it at the first change.
export class StateError extends Error {}

// Bumped whenever the layout of state.json changes, so an older file is refused by name.
const FORMAT = 1;
const STATE_FILE = "state.json";
const FILES_DIR = "files";
const DIGEST = /^[0-9a-f]{64}$/;

interface StateFile {
  format: number;
  store: StoreData;
  files: Record<string, string>;
  sessions: [string, string][];
}

const sha256 = (bytes: Buffer) => createHash("sha256").update(bytes).digest("hex");
const message = (err: unknown) => (err instanceof Error ? err.message : String(err));
const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;
const kindOf = (value: unknown) => (Array.isArray(value) ? "list" : typeof value);

function isMissing(err: unknown): boolean {
  return isObject(err) && err.code === "ENOENT";
}

export class SavedState {
  readonly path: string;
  private readonly filesDir: string;
  // Digests of the files known to be in files/, filled from the folder at the first save.
  private onDisk: Set<string> | null = null;
  // Buffers are never changed in place, so each one's digest is worked out once.
  private readonly digests = new WeakMap<Buffer, string>();
  private pending = false;
  private running: Promise<void> | null = null;

  constructor(
    dir: string,
    private readonly store: Store,
    private readonly sessions: Sessions,
  ) {
    this.path = join(dir, STATE_FILE);
    this.filesDir = join(dir, FILES_DIR);
  }

  /**
   * Puts the saved state into the store and the sessions. False when there is none, or when it could
   * not be read: that file is then renamed aside (and said so on stderr), never overwritten.
   */
  load(): boolean {
    let text: string;
    try {
      text = readFileSync(this.path, "utf8");
    } catch (err) {
      if (isMissing(err)) return false;
      return this.setAside(err);
    }
    let state: ReturnType<SavedState["parse"]>;
    try {
      state = this.parse(text);
    } catch (err) {
      return this.setAside(err);
    }
    this.store.restore(state.data, state.files);
    this.sessions.restore(state.sessions);
    return true;
  }

  /** Saves the newest state soon; asks made while a save runs end in one more save, of the state then. */
  save(): void {
    this.pending = true;
    this.running ??= this.drain();
  }

  /** Resolves once every save asked for so far is on the disk. */
  flush(): Promise<void> {
    return this.running ?? Promise.resolve();
  }

  private async drain(): Promise<void> {
    while (this.pending) {
      this.pending = false;
      try {
        await this.write();
      } catch (err) {
        console.error(`sandbox: could not save the state in ${this.path}: ${message(err)}`);
      }
    }
    this.running = null;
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

    await mkdir(this.filesDir, { recursive: true, mode: 0o700 });
    this.onDisk ??= new Set(await readdir(this.filesDir));
    for (const [digest, bytes] of blobs) {
      if (this.onDisk.has(digest)) continue;
      await writeFileAtomic(join(this.filesDir, digest), bytes);
      this.onDisk.add(digest);
    }
    await writeFileAtomic(this.path, text);
    for (const name of this.onDisk) {
      if (blobs.has(name)) continue;
      await rm(join(this.filesDir, name), { force: true });
      this.onDisk.delete(name);
    }
  }

  private parse(text: string): { data: StoreData; files: Map<string, Buffer>; sessions: [string, string][] } {
    const state: unknown = JSON.parse(text);
    if (!isObject(state)) throw new Error("it holds no JSON object");
    if (state.format !== FORMAT) throw new Error(`its format is ${JSON.stringify(state.format)}, this sandbox reads format ${FORMAT}`);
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
    const bytesOf = new Map<string, Buffer>();
    const restored = new Map<string, Buffer>();
    for (const [key, digest] of Object.entries(files)) {
      if (typeof digest !== "string" || !DIGEST.test(digest)) throw new Error(`its file ${key} has no SHA-256 name`);
      let bytes = bytesOf.get(digest);
      if (bytes === undefined) {
        bytes = readFileSync(join(this.filesDir, digest));
        if (sha256(bytes) !== digest) throw new Error(`the file ${join(this.filesDir, digest)} does not match its name`);
        bytesOf.set(digest, bytes);
        this.digests.set(bytes, digest);
      }
      restored.set(key, bytes);
    }
    return { data: store as StoreData, files: restored, sessions: sessions as [string, string][] };
  }

  private setAside(reason: unknown): false {
    const aside = `${this.path}.damaged-${new Date().toISOString().replace(/[:.]/g, "-")}`;
    try {
      renameSync(this.path, aside);
    } catch (err) {
      throw new StateError(`sandbox: the saved state ${this.path} cannot be read (${message(reason)}) nor set aside (${message(err)}); move it away to start again`);
    }
    console.error(`sandbox: the saved state ${this.path} cannot be read (${message(reason)}); it is kept as ${aside} and this run starts from the seed`);
    return false;
  }
}
