import { open, rename, rm } from "node:fs/promises";
import { dirname } from "node:path";

/** Ends the name of the file a write goes to before it takes its own. */
export const TEMP_SUFFIX = ".tmp";

async function syncDirectory(dir: string): Promise<void> {
  const handle = await open(dir, "r");
  try {
    await handle.sync();
  } finally {
    await handle.close();
  }
}

// The bytes go to a temporary file beside the target, reach the disk, and only then take the target's
// name (and the folder's entry is flushed too), so a stop at any moment leaves the old file or the new
// one whole, never a part of either. A write that fails removes its temporary file: the part written
// before a full disk stopped it would otherwise keep that disk full.
export async function writeFileAtomic(path: string, bytes: string | Buffer): Promise<void> {
  const temp = `${path}${TEMP_SUFFIX}`;
  try {
    const file = await open(temp, "w", 0o600);
    try {
      await file.writeFile(bytes);
      await file.sync();
    } finally {
      await file.close();
    }
    await rename(temp, path);
  } catch (err) {
    await rm(temp, { force: true }).catch(() => undefined);
    throw err;
  }
  await syncDirectory(dirname(path));
}
