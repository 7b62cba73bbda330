import { open, rename } from "node:fs/promises";
import { dirname } from "node:path";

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
// one whole, never a part of either.
export async function writeFileAtomic(path: string, bytes: string | Buffer): Promise<void> {
  const temp = `${path}.tmp`;
  const file = await open(temp, "w", 0o600);
  try {
    await file.writeFile(bytes);
    await file.sync();
  } finally {
    await file.close();
  }
  await rename(temp, path);
  await syncDirectory(dirname(path));
}
