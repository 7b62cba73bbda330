// The current company's tags, so uploads and edits can turn names into ids without listing them
// every time. Emptied by the library's reset.
import { DEFAULT_TAG_COLOR } from "../lib/constants";
import type { DmsTag } from "../state/types";
import { asList } from "./mappers";
import { currentEpoch } from "./epoch";
import { serialQueue } from "./serial";
import { dmsJson } from "./transport";

export const tagCache: DmsTag[] = [];

export function replaceTagCache(tags: DmsTag[], epoch = currentEpoch()): void {
  if (epoch !== currentEpoch()) return;
  tagCache.splice(0, tagCache.length, ...tags);
}

export function appendToTagCache(tag: DmsTag, epoch = currentEpoch()): void {
  if (epoch !== currentEpoch()) return;
  tagCache.push(tag);
}

export function clearTagCache(): void {
  tagCache.length = 0;
}

export async function fetchTags(): Promise<DmsTag[]> {
  return asList<DmsTag>(await dmsJson("/tags"), "tags");
}

export async function loadTagCache(): Promise<void> {
  const epoch = currentEpoch();
  replaceTagCache(await fetchTags(), epoch);
}

export async function postTag(name: string, color: string | null): Promise<DmsTag> {
  return dmsJson<DmsTag>("/tags", { method: "POST", body: { name, color } });
}

// One resolution at a time: two uploads naming the same new tag must not both create it.
const resolveInTurn = serialQueue();

/** Tag names → ids, in order; a name not yet known (case counts) is created. */
export function resolveTagIds(names: readonly string[]): Promise<string[]> {
  if (names.length === 0) return Promise.resolve([]);
  return resolveInTurn(async () => {
    const epoch = currentEpoch();
    const known = tagCache.length > 0 ? [...tagCache] : await fetchTags();
    replaceTagCache(known.slice(), epoch);
    const ids: string[] = [];
    for (const name of names) {
      let tag = known.find((entry) => entry.name === name);
      if (!tag) {
        tag = await postTag(name, DEFAULT_TAG_COLOR);
        known.push(tag);
        appendToTagCache(tag, epoch);
      }
      ids.push(tag.id);
    }
    return ids;
  });
}

/** The ids of known tags by name, without creating any; null when a name is not a known tag. */
export async function knownTagIds(names: readonly string[]): Promise<string[] | null> {
  if (names.length === 0) return [];
  if (tagCache.length === 0) await loadTagCache();
  const ids: string[] = [];
  for (const name of names) {
    const tag = tagCache.find((entry) => entry.name === name);
    if (!tag) return null;
    ids.push(tag.id);
  }
  return ids;
}
