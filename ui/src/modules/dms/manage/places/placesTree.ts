// Rules of the places tree page: search, new nodes, edits of one node, counts. No React here.
import type { StorageFolder, StorageNode, StorageRoom, StorageSpace } from "../../state/types";

export const SPACE_ICONS = ["Cloud", "HardDrive", "Usb", "Network", "Server", "Database", "Archive", "Shield", "Briefcase", "Cpu"] as const;
export const ROOM_ICONS = [
  "FolderClosed",
  "FolderArchive",
  "FolderLock",
  "FolderGit2",
  "FolderHeart",
  "FolderSearch",
  "FolderCode",
  "FolderCog",
  "FolderInput",
  "FolderOutput",
  "FolderKanban",
  "FolderDot",
] as const;
export const FOLDER_ICONS = [
  "Folder",
  "FolderArchive",
  "FolderLock",
  "FolderCode",
  "FolderCog",
  "FolderSearch",
  "FolderHeart",
  "FolderGit2",
  "FolderInput",
  "FolderOutput",
  "FolderKanban",
  "BookOpen",
  "Layers",
  "Boxes",
  "LayoutGrid",
] as const;

export const PLACE_COLORS = ["#185FA5", "#1D9E75", "#D4537E", "#854F0B", "#534AB7", "#D85A30", "#3B6D11", "#993C1D", "#0F6E56", "#72243E", "#3C3489", "#555550"] as const;

// Ids of nodes made on the page; they stay unique for as long as the window's page lives.
let placeCounter = 100;
export const newPlaceId = (): string => `x${++placeCounter}`;

export const newSpace = (): StorageSpace => ({ id: newPlaceId(), name: "", icon: "Cloud", color: PLACE_COLORS[0], rooms: [] });
export const newRoom = (color: string): StorageRoom => ({ id: newPlaceId(), name: "", icon: "FolderClosed", color, folders: [] });
export const newFolder = (color: string): StorageFolder => ({ id: newPlaceId(), name: "", icon: "Folder", color });

const contains = (text: string | undefined, wanted: string) => (text ?? "").toLowerCase().includes(wanted);

/** The nodes that match the search, with the rooms and spaces that lead to them. */
export function searchTree(tree: readonly StorageSpace[], search: string): StorageSpace[] {
  if (!search.trim()) return [...tree];
  const wanted = search.toLowerCase();
  const rooms = (space: StorageSpace) =>
    space.rooms.flatMap((room) => {
      const folders = room.folders.filter((folder) => contains(folder.name, wanted) || contains(folder.tag, wanted));
      return contains(room.name, wanted) || folders.length > 0 ? [{ ...room, folders }] : [];
    });
  return tree.flatMap((space) => {
    const kept = rooms(space);
    return contains(space.name, wanted) || kept.length > 0 ? [{ ...space, rooms: kept }] : [];
  });
}

export const addSpace = (tree: readonly StorageSpace[], space: StorageSpace): StorageSpace[] => [...tree, space];

export const addRoom = (tree: readonly StorageSpace[], spaceId: string, room: StorageRoom): StorageSpace[] =>
  tree.map((space) => (space.id === spaceId ? { ...space, rooms: [...space.rooms, room] } : space));

export const addFolder = (tree: readonly StorageSpace[], roomId: string, folder: StorageFolder): StorageSpace[] =>
  tree.map((space) => ({ ...space, rooms: space.rooms.map((room) => (room.id === roomId ? { ...room, folders: [...room.folders, folder] } : room)) }));

export type NodePatch = Partial<Pick<StorageFolder, "name" | "icon" | "color" | "tag">>;

/** Changes the node with this id, whatever its level. */
export function patchNode(tree: readonly StorageSpace[], id: string, patch: NodePatch): StorageSpace[] {
  const apply = <T extends StorageNode>(node: T): T => (node.id === id ? { ...node, ...patch } : node);
  return tree.map((space) => apply({ ...space, rooms: space.rooms.map((room) => apply({ ...room, folders: room.folders.map(apply) })) }));
}

/** Removes the node with this id and everything under it. */
export function removeNode(tree: readonly StorageSpace[], id: string): StorageSpace[] {
  return tree
    .filter((space) => space.id !== id)
    .map((space) => ({
      ...space,
      rooms: space.rooms.filter((room) => room.id !== id).map((room) => ({ ...room, folders: room.folders.filter((folder) => folder.id !== id) })),
    }));
}

/** What "SAVE" changes: a blank name keeps the old one; a folder's tag is trimmed. */
export function namePatch(node: Pick<StorageFolder, "name" | "tag">, name: string, tag?: string): NodePatch {
  const patch: NodePatch = {};
  if (name.trim() && name.trim() !== node.name) patch.name = name.trim();
  if (tag !== undefined && tag.trim() !== (node.tag ?? "")) patch.tag = tag.trim();
  return patch;
}

export const folderCount = (space: StorageSpace): number => space.rooms.reduce((sum, room) => sum + room.folders.length, 0);
export const roomCount = (tree: readonly StorageSpace[]): number => tree.reduce((sum, space) => sum + space.rooms.length, 0);

export const counted = (n: number, word: string): string => `${n} ${word}${n === 1 ? "" : "s"}`;

/** The room chips of a space card: the first four, and how many more there are. */
export function roomChips(rooms: readonly StorageRoom[]): { shown: StorageRoom[]; more: number } {
  return { shown: rooms.slice(0, 4), more: Math.max(0, rooms.length - 4) };
}

/** Every node's id, spaces before their rooms before their folders. */
export const treeIds = (tree: readonly StorageSpace[]): string[] =>
  tree.flatMap((space) => [space.id, ...space.rooms.flatMap((room) => [room.id, ...room.folders.map((folder) => folder.id)])]);
