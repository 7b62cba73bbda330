// The current company's tags, so uploads and edits can turn names into ids without listing them
// every time. Emptied by the library's reset.
import { DEFAULT_TAG_COLOR } from "../lib/constants";
import type { DmsTag } from "../state/types";
import { appStore } from "../../../shell/state/jotai";
import { asList, mapTag } from "./mappers";
import { companyOf, libraryRequests } from "./freshness";
import { serialQueue } from "./serial";
import { dmsJson, dmsRecord } from "./transport";

export const tagCache: DmsTag[] = [];

const cacheReads = libraryRequests.counter();

export function clearTagCache(): void {
  tagCache.length = 0;
}

async function fetchTags(signal?: AbortSignal): Promise<DmsTag[]> {
  return asList<Record<string, unknown>>(await dmsJson("/tags", { signal }), "tags").map(mapTag);
}

/**
 * The company's tags from the server; only the newest read still current refills the cache.
 * `signal` is the asking read's: a write that needs the tags passes none, so it is never stopped.
 */
export async function readTags(signal?: AbortSignal): Promise<DmsTag[]> {
  const ticket = cacheReads.begin(companyOf(appStore.get));
  const tags = await fetchTags(signal);
  if (cacheReads.endsBusy(appStore.get, ticket)) tagCache.splice(0, tagCache.length, ...tags);
  return tags;
}

async function postTag(name: string, color: string | null): Promise<DmsTag> {
  return mapTag(await dmsRecord("/tags", { method: "POST", body: { name, color } }, "tag"));
}

/** Creates a tag; the cache learns it while its company is still current. */
export async function createTag(name: string, color: string | null): Promise<DmsTag> {
  const ticket = libraryRequests.live(companyOf(appStore.get));
  const tag = await postTag(name, color);
  if (libraryRequests.isLive(appStore.get, ticket)) tagCache.push(tag);
  return tag;
}

// One resolution at a time: two uploads naming the same new tag must not both create it.
const resolveInTurn = serialQueue();

/** Tag names → ids, in order; a name not yet known (case counts) is created. */
export function resolveTagIds(names: readonly string[]): Promise<string[]> {
  if (names.length === 0) return Promise.resolve([]);
  return resolveInTurn(async () => {
    const known = tagCache.length > 0 ? [...tagCache] : [...(await readTags())];
    const ids: string[] = [];
    for (const name of names) {
      let tag = known.find((entry) => entry.name === name);
      if (!tag) {
        tag = await createTag(name, DEFAULT_TAG_COLOR);
        known.push(tag);
      }
      ids.push(tag.id);
    }
    return ids;
  });
}

/** The ids of known tags by name, without creating any; null when a name is not a known tag. `signal`: the asking read's. */
export async function knownTagIds(names: readonly string[], signal?: AbortSignal): Promise<string[] | null> {
  if (names.length === 0) return [];
  const known = tagCache.length > 0 ? tagCache : await readTags(signal);
  const ids: string[] = [];
  for (const name of names) {
    const tag = known.find((entry) => entry.name === name);
    if (!tag) return null;
    ids.push(tag.id);
  }
  return ids;
}
