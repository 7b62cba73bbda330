// A state folder is held by one server at a time, since two would each overwrite the other's changes
// and give the same ids. The hold is a listening socket in Linux's abstract namespace named after the
// folder's device and inode: no file is left behind, the kernel frees the name when the process ends
// however it ends (kill -9 included), so a crashed run never blocks the next start, and the folder
// reached by another path (a link, a relative name) is still the same hold.
import { stat } from "node:fs/promises";
import { createServer } from "node:net";

export interface FolderHold {
  release(): Promise<void>;
}

/** Holds the folder, which must exist; null when another server holds it. */
export async function holdFolder(dir: string): Promise<FolderHold | null> {
  const { dev, ino } = await stat(dir);
  // Nothing is served on it: a caller is let go at once.
  const server = createServer((socket) => socket.destroy());
  const held = await new Promise<boolean>((resolve, reject) => {
    server.once("error", (err: NodeJS.ErrnoException) => (err.code === "EADDRINUSE" ? resolve(false) : reject(err)));
    server.listen({ path: `\0vesk-sandbox-state:${dev}:${ino}` }, () => resolve(true));
  });
  if (!held) return null;
  // The hold alone does not keep the process running.
  server.unref();
  return { release: () => new Promise<void>((resolve) => server.close(() => resolve())) };
}
