// The places tree: spaces, their rooms and the rooms' folders, saved whole after every change.
import { ArrowRight, Plus, Search, X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { atom, useSetAtom } from "../../../../shell/state/jotai";
import { ensureStorageSpacesAtom, loadStorageSpacesAtom, saveStorageSpacesAtom, serverPlaceId } from "../../state/actions";
import { libraryWrite } from "../../state/libraryWrite";
import { storageSpacesAtom } from "../../state/dmsAtoms";
import type { StorageSpace } from "../../state/types";
import { PlaceRow } from "./PlaceRow";
import { SpaceCard } from "./SpaceCard";
import {
  addFolder,
  addRoom,
  addSpace,
  counted,
  folderCount,
  namePatch,
  newFolder,
  newRoom,
  newSpace,
  patchNode,
  removeNode,
  roomCount,
  searchTree,
  treeIds,
  type NodePatch,
} from "./placesTree";
import { mono, sans } from "./placesStyle";
import { COLOURS } from "../../../../kit/tokens";
import "../../../../kit/motion.css";
import "../../components/dms.css";

/** The tree the page starts from: the cell's when it was read for this company, else a fresh read. */
const startingTreeAtom = atom(null, async (get, set) => {
  await set(ensureStorageSpacesAtom);
  return get(storageSpacesAtom);
});

type Loading = "loading" | "ready" | "failed";
/** An edit of the tree, told how to name the nodes it touches. */
type Edit = (id: (pageId: string) => string) => (tree: StorageSpace[]) => StorageSpace[];
const asShown = (id: string) => id;

const dashed = { ...mono, width: "100%", marginTop: 10, padding: "12px 0", border: "1.5px dashed #d4d4cf", borderRadius: 12, background: "transparent", color: COLOURS.plain77, fontSize: 11, letterSpacing: ".06em", cursor: "pointer", display: "flex", alignItems: "center", justifyContent: "center", gap: 6 } as const;

/** A fresh read of the tree into the cell, whatever the cell held. */
const reloadedTreeAtom = atom(null, async (get, set) => {
  await set(loadStorageSpacesAtom);
  return get(storageSpacesAtom);
});


export function StoragePlacesPage() {
  const takeStart = useSetAtom(startingTreeAtom);
  const reload = useSetAtom(reloadedTreeAtom);
  const save = useSetAtom(saveStorageSpacesAtom);
  // Nodes keep the key they were first shown under, so an edit panel stays open with its input
  // when a save gives the node the server's id.
  const [{ tree, keys }, setShown] = useState<{ tree: StorageSpace[]; keys: ReadonlyMap<string, string> }>({ tree: [], keys: new Map() });
  const setTree = (edit: (tree: StorageSpace[]) => StorageSpace[]) => setShown((shown) => ({ ...shown, tree: edit(shown.tree) }));
  const [loading, setLoading] = useState<Loading>("loading");
  const [openId, setOpenId] = useState<string | null>(null);
  const [search, setSearch] = useState("");
  const [fresh, setFresh] = useState<ReadonlySet<string>>(new Set());
  const lastSave = useRef(0);
  const keyOf = (id: string) => keys.get(id) ?? id;

  useEffect(() => {
    let live = true;
    takeStart().then(
      (start) => {
        if (!live) return;
        setTree(() => start);
        setLoading("ready");
      },
      (error: unknown) => {
        console.error("loadStorageSpaces:", error);
        if (live) setLoading("failed");
      },
    );
    return () => {
      live = false;
      lastSave.current = -1;
    };
  }, [takeStart]);

  const change = (edit: Edit, added?: string) => {
    if (loading !== "ready") return;
    setTree(edit(asShown));
    if (added) setFresh((ids) => new Set(ids).add(added));
    const mine = ++lastSave.current;
    // Only the latest save's answer is taken: an earlier one lacks the changes made since.
    void libraryWrite(() => save(edit(serverPlaceId)), { title: "The storage places could not be saved" }).then((result) => {
      if (mine !== lastSave.current) return;
      if (!result.ok) return reloadAfterFailure(mine);
      const saved = result.value;
      setShown((shown) => {
        const next = new Map(shown.keys);
        for (const id of treeIds(shown.tree)) if (serverPlaceId(id) !== id) next.set(serverPlaceId(id), shown.keys.get(id) ?? id);
        return { tree: saved, keys: next };
      });
      setOpenId((id) => id && serverPlaceId(id));
      setFresh((ids) => new Set([...ids].map(serverPlaceId)));
    });
  };

  // After a refused save the page shows the places as the server holds them, not the edit.
  const reloadAfterFailure = (mine: number) => {
    reload().then(
      (stored) => {
        if (mine === lastSave.current) setTree(() => stored);
      },
      (error: unknown) => console.error("loadStorageSpaces:", error),
    );
  };

  const settle = (id: string) =>
    setFresh((ids) => {
      const next = new Set(ids);
      next.delete(id);
      return next;
    });
  const rename = (node: { id: string; name: string; tag?: string }, name: string, tag?: string) => {
    const patch = namePatch(node, name, tag);
    if (Object.keys(patch).length > 0) change((id) => (t) => patchNode(t, id(node.id), patch));
  };
  const pick = (nodeId: string, patch: NodePatch) => change((id) => (t) => patchNode(t, id(nodeId), patch));
  const remove = (nodeId: string) => {
    if (nodeId === openId) setOpenId(null);
    change((id) => (t) => removeNode(t, id(nodeId)));
  };
  const createSpace = () => {
    const space = newSpace();
    change(() => (t) => addSpace(t, space));
  };
  const createRoom = (spaceId: string, color: string) => {
    const room = newRoom(color);
    change((id) => (t) => addRoom(t, id(spaceId), room), room.id);
  };
  const createFolder = (roomId: string, color: string) => {
    const folder = newFolder(color);
    change((id) => (t) => addFolder(t, id(roomId), folder), folder.id);
  };

  const shown = searchTree(tree, search);
  const whole = openId ? tree.find((space) => space.id === openId) : undefined;
  const open = openId ? shown.find((space) => space.id === openId) : undefined;
  const ready = loading === "ready";
  const counts = whole
    ? `${whole.rooms.length} rooms · ${folderCount(whole)} folders`
    : `${counted(tree.length, "space")} · ${roomCount(tree)} rooms`;

  return (
    <div className="dms-scroll" style={{ ...sans, height: "100%", overflowY: "auto", background: "#f7f7f5", color: COLOURS.plain1a }}>
      <div style={{ maxWidth: 820, margin: "0 auto", padding: "26px 22px" }}>
        <header style={{ display: "flex", alignItems: "flex-end", gap: 12, marginBottom: 18 }}>
          <div style={{ flex: 1, minWidth: 0 }}>
            <h1 style={{ display: "flex", alignItems: "center", gap: 8, margin: 0, fontSize: 22, fontWeight: 600 }}>
              <button type="button" onClick={() => setOpenId(null)} style={{ ...sans, border: 0, background: "transparent", padding: 0, font: "inherit", cursor: "pointer", color: whole ? COLOURS.plain88 : COLOURS.plain1a }}>
                Storage
              </button>
              {whole && (
                <>
                  <ArrowRight size={16} color={COLOURS.plainaa} />
                  <span>{whole.name || "Untitled"}</span>
                </>
              )}
            </h1>
            <div data-testid="places-counts" style={{ ...mono, fontSize: 11, color: COLOURS.plain88, marginTop: 3, letterSpacing: ".05em" }}>
              {counts.toUpperCase()}
            </div>
          </div>
          <label style={{ display: "flex", alignItems: "center", gap: 6, height: 32, padding: "0 10px", borderRadius: 8, border: "1px solid #e2e2dd", background: COLOURS.surface }}>
            <Search size={13} color={COLOURS.plain99} />
            <input value={search} onChange={(e) => setSearch(e.target.value)} placeholder="Search..." aria-label="Search..." style={{ ...sans, border: 0, outline: "none", width: 150, fontSize: 13 }} />
            {search && (
              <button type="button" aria-label="Clear search" onClick={() => setSearch("")} style={{ border: 0, background: "transparent", cursor: "pointer", padding: 0 }}>
                <X size={12} />
              </button>
            )}
          </label>
          <button
            type="button"
            disabled={!ready}
            onClick={() => (whole ? createRoom(whole.id, whole.color) : createSpace())}
            style={{ ...mono, height: 32, padding: "0 14px", border: 0, borderRadius: 8, background: ready ? COLOURS.plain1a : "#bbb", color: COLOURS.surface, fontSize: 11, fontWeight: 600, letterSpacing: ".06em", cursor: ready ? "pointer" : "default", display: "inline-flex", alignItems: "center", gap: 6 }}
          >
            <Plus size={13} /> {whole ? "NEW ROOM" : "NEW SPACE"}
          </button>
        </header>

        {loading === "loading" && <p style={{ color: COLOURS.plain88, fontSize: 13 }}>Loading…</p>}
        {loading === "failed" && <p role="alert" style={{ color: COLOURS.red700, fontSize: 13 }}>The storage places could not be loaded.</p>}
        {ready && !whole && (
          <section aria-label="Spaces">
            {shown.length === 0 && search.trim() ? (
              <p style={{ color: COLOURS.plain88, fontSize: 13 }}>No results</p>
            ) : (
              <div style={{ display: "grid", gap: 10 }}>
                {shown.map((space, index) => (
                  <SpaceCard
                    key={keyOf(space.id)}
                    space={space}
                    index={index}
                    onOpen={() => setOpenId(space.id)}
                    onDelete={() => remove(space.id)}
                    onSave={(name) => rename(space, name)}
                    onPick={(patch) => pick(space.id, patch)}
                  />
                ))}
              </div>
            )}
            <button type="button" onClick={createSpace} style={dashed}>
              <Plus size={13} /> NEW SPACE
            </button>
          </section>
        )}
        {ready && whole && (
          <section aria-label={whole.name || "Untitled"}>
            {!open ? (
              <p style={{ color: COLOURS.plain88, fontSize: 13 }}>No results</p>
            ) : (
              <div style={{ display: "grid", gap: 10 }}>
                {open.rooms.map((room) => (
                  <article key={keyOf(room.id)} data-testid="room-card" style={{ background: COLOURS.surface, border: `1px solid ${COLOURS.sand500}`, borderRadius: 12, overflow: "hidden" }}>
                    <PlaceRow
                      node={room}
                      level="room"
                      folders={room.folders.length}
                      fresh={fresh.has(room.id)}
                      onSave={(name) => rename(room, name)}
                      onPick={(patch) => pick(room.id, patch)}
                      onDelete={() => remove(room.id)}
                      onSettled={() => settle(room.id)}
                    />
                    {room.folders.map((folder) => (
                      <PlaceRow
                        key={keyOf(folder.id)}
                        node={folder}
                        level="folder"
                        fresh={fresh.has(folder.id)}
                        onSave={(name, tag) => rename(folder, name, tag)}
                        onPick={(patch) => pick(folder.id, patch)}
                        onDelete={() => remove(folder.id)}
                        onSettled={() => settle(folder.id)}
                      />
                    ))}
                    {room.folders.length === 0 && <p style={{ margin: 0, padding: "6px 14px 4px 34px", fontSize: 12, color: COLOURS.plain99 }}>Empty room — add a folder</p>}
                    <button type="button" onClick={() => createFolder(room.id, room.color)} style={{ ...mono, border: 0, background: "transparent", color: COLOURS.plain66, fontSize: 11, padding: "6px 14px 10px 34px", cursor: "pointer" }}>
                      + new folder
                    </button>
                  </article>
                ))}
              </div>
            )}
            <button type="button" onClick={() => createRoom(whole.id, whole.color)} style={dashed}>
              <Plus size={13} /> NEW ROOM
            </button>
          </section>
        )}
      </div>
    </div>
  );
}
