// Earlier tries whose answer was lost, kept by key until a look-up settles them: while one is
// kept, an unsure write of it is held, so signing out, switching company or closing its tab asks first.
import { holdWrite, type WriteSubject } from "../../../shell/api";

export interface HeldTries<T> {
  get(key: string): T | undefined;
  /** Keeps `earlier` under `key`, held as an unsure write named `name`, made from the page shown now. */
  keep(key: string, earlier: T, name: string): void;
  drop(key: string): void;
  clear(): void;
}

export function heldTries<T>(subject: WriteSubject): HeldTries<T> {
  const kept = new Map<string, { earlier: T; release: () => void }>();
  const drop = (key: string) => {
    kept.get(key)?.release();
    kept.delete(key);
  };
  return {
    get: (key) => kept.get(key)?.earlier,
    keep: (key, earlier, name) => {
      drop(key);
      kept.set(key, { earlier, release: holdWrite({ subject, state: "unsure", path: window.location.pathname, name }) });
    },
    drop,
    clear: () => [...kept.keys()].forEach(drop),
  };
}
