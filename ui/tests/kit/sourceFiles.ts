import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";

/** The UI's own source folder. */
export const SRC = join(__dirname, "../../src");

/** Every script and stylesheet below `dir`. */
export function sources(dir: string = SRC): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? sources(path) : /\.(tsx?|css)$/.test(name) ? [path] : [];
  });
}
