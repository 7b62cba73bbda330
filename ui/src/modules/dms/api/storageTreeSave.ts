// Saves the places tree one request at a time. Changed nodes keep their kind (digital and cloud
// places stay what they are); only new nodes are made "physical". Only places the page's tree
// held before and the user removed are deleted, deepest first: places the tree never showed
// (deeper levels, made elsewhere) are left alone.
import type { StorageFolder, StorageNode, StorageRoom, StorageSpace } from "../state/types";
import { asList, type ServerPlace } from "./mappers";
import { dmsJson, segment } from "./transport";

interface Walked {
  node: StorageNode;
  depth: number;
}

function walk(tree: readonly StorageSpace[]): Walked[] {
  return tree.flatMap((space) => [
    { node: space, depth: 0 },
    ...space.rooms.flatMap((room) => [{ node: room, depth: 1 }, ...room.folders.map((folder) => ({ node: folder, depth: 2 }))]),
  ]);
}

async function saveNode(node: StorageNode, parentId: string | null, serverIds: Set<string>): Promise<string> {
  const { name, icon, color } = node;
  if (node.id && serverIds.has(node.id)) {
    await dmsJson(`/storage-places/${segment(node.id)}`, { method: "PATCH", body: { name, icon, color } });
    return node.id;
  }
  const created = await dmsJson<ServerPlace>("/storage-places", {
    method: "POST",
    body: { parent_id: parentId, name, kind: "physical", icon, color },
  });
  return String(created.id);
}

/** The server ids a save gave to the tree's new nodes, by the ids the page made for them. */
export function createdPlaceIds(tree: readonly StorageSpace[], saved: readonly StorageSpace[]): Map<string, string> {
  const after = walk(saved);
  return new Map(
    walk(tree)
      .map(({ node }, index): [string, string] => [node.id, after[index]?.node.id ?? node.id])
      .filter(([before, now]) => before !== now),
  );
}

export async function saveStorageTree(tree: readonly StorageSpace[], previous: readonly StorageSpace[]): Promise<StorageSpace[]> {
  const serverIds = new Set(asList<ServerPlace>(await dmsJson("/storage-places"), "storage places").map((row) => String(row.id)));
  const saved: StorageSpace[] = [];
  for (const space of tree) {
    const spaceId = await saveNode(space, null, serverIds);
    const rooms: StorageRoom[] = [];
    for (const room of space.rooms) {
      const roomId = await saveNode(room, spaceId, serverIds);
      const folders: StorageFolder[] = [];
      for (const folder of room.folders) folders.push({ ...folder, id: await saveNode(folder, roomId, serverIds) });
      rooms.push({ ...room, id: roomId, folders });
    }
    saved.push({ ...space, id: spaceId, rooms });
  }
  const kept = new Set(walk(saved).map(({ node }) => node.id));
  const removed = walk(previous)
    .filter(({ node }) => node.id && !kept.has(node.id) && serverIds.has(node.id))
    .sort((a, b) => b.depth - a.depth);
  for (const { node } of removed) await dmsJson(`/storage-places/${segment(node.id)}`, { method: "DELETE" });
  return saved;
}
