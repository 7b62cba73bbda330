// @vitest-environment node
import { addFolder, addRoom, namePatch, newFolder, newRoom, newSpace, patchNode, removeNode, roomChips, searchTree, treeIds } from "../../src/modules/dms/manage/places/placesTree";
import type { StorageRoom, StorageSpace } from "../../src/modules/dms/state/types";

const room = (id: string, name: string, folders: StorageRoom["folders"] = []): StorageRoom => ({ id, name, icon: "FolderClosed", color: "#185FA5", folders });
const tree: StorageSpace[] = [
  {
    id: "1",
    name: "Siège",
    icon: "Cloud",
    color: "#185FA5",
    rooms: [
      room("2", "Salle A", [
        { id: "3", name: "Armoire", icon: "Folder", color: "", tag: "Contrats" },
        { id: "4", name: "Classeur", icon: "Folder", color: "" },
      ]),
      room("5", "Salle B", [{ id: "6", name: "Boîte", icon: "Folder", color: "" }]),
    ],
  },
  { id: "7", name: "Serveur", icon: "Server", color: "#1D9E75", rooms: [room("8", "Partage")] },
];

describe("places tree search", () => {
  it.each([
    ["", ["1", "2", "3", "4", "5", "6", "7", "8"]],
    ["   ", ["1", "2", "3", "4", "5", "6", "7", "8"]],
    ["contrats", ["1", "2", "3"]],
    ["SALLE B", ["1", "5"]],
    ["serveur", ["7"]],
    ["partage", ["7", "8"]],
    ["nothing", []],
  ])("%j keeps %j", (search, ids) => expect(treeIds(searchTree(tree, search))).toEqual(ids));
});

describe("places tree edits", () => {
  it("changes a node at any level and removes a node with everything under it", () => {
    expect(patchNode(tree, "3", { name: "Armoire C", color: "#D4537E" })[0]!.rooms[0]!.folders[0]).toMatchObject({ name: "Armoire C", color: "#D4537E", tag: "Contrats" });
    expect(patchNode(tree, "7", { icon: "Usb" })[1]!.icon).toBe("Usb");
    expect(treeIds(removeNode(tree, "2"))).toEqual(["1", "5", "6", "7", "8"]);
    expect(treeIds(removeNode(tree, "1"))).toEqual(["7", "8"]);
  });

  it("makes new nodes unnamed, in their parent's colour, under fresh page ids", () => {
    const space = newSpace();
    const made = newRoom("#534AB7");
    expect(space).toMatchObject({ name: "", icon: "Cloud", color: "#185FA5", rooms: [] });
    expect(made).toMatchObject({ name: "", icon: "FolderClosed", color: "#534AB7", folders: [] });
    expect(space.id).toMatch(/^x\d+$/);
    expect(made.id).not.toBe(space.id);
    const grown = addFolder(addRoom(tree, "7", made), made.id, newFolder("#534AB7"));
    expect(grown[1]!.rooms[1]!.folders[0]).toMatchObject({ name: "", icon: "Folder", color: "#534AB7" });
  });

  it.each([
    [{ name: "Armoire" }, "  Armoire B ", undefined, { name: "Armoire B" }],
    [{ name: "Armoire" }, "   ", undefined, {}],
    [{ name: "Armoire", tag: "old" }, "Armoire", " Contrats ", { tag: "Contrats" }],
    [{ name: "Armoire" }, "", "", {}],
  ])("saving %j with name %j and tag %j changes %j", (node, name, tag, patch) => expect(namePatch(node, name, tag)).toEqual(patch));

  it("shows four room chips and counts the others", () => {
    const six = Array.from({ length: 6 }, (_, i) => room(String(i), `R${i}`));
    expect(roomChips(six)).toEqual({ shown: six.slice(0, 4), more: 2 });
    expect(roomChips(six.slice(0, 3))).toEqual({ shown: six.slice(0, 3), more: 0 });
  });
});
