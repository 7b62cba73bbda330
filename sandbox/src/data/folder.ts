import { mkdir, stat } from "node:fs/promises";
import { dirname } from "node:path";

const codeOf = (err: unknown) => (typeof err === "object" && err !== null && "code" in err ? err.code : undefined);

// Makes the folder and any missing parent, one level at a time. mkdir's recursive form reports a
// folder it may not write in (read-only, no permission) as ENOENT for the missing child, hiding the
// reason; one level at a time, each failure keeps its own.
export async function makeFolder(path: string, mode = 0o700): Promise<void> {
  try {
    await mkdir(path, { mode });
  } catch (err) {
    if (codeOf(err) === "EEXIST" && (await stat(path)).isDirectory()) return;
    if (codeOf(err) !== "ENOENT" || dirname(path) === path) throw err;
    await makeFolder(dirname(path), mode);
    await makeFolder(path, mode);
  }
}
