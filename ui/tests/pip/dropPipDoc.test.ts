import type { PipDoc } from "../../src/pip/records";
import { readPipDeleted, readPipRenamed } from "../../src/pip/rules/readRecords";
import { dropPipDoc, emptyPipList, renamePipDoc, type PipListState } from "../../src/pip/rules/viewerList";

const doc = (id: string, clientName = "", title = `${id}.png`): PipDoc => ({ id, clientId: "", clientName, title, mimeType: "image/png", thumb: null });
const list = (docs: PipDoc[], currentId: string, clientName = ""): PipListState => ({ ...emptyPipList(), docs, currentId, clientName, companyId: "1" });
const ids = (state: PipListState) => state.docs.map((d) => d.id);

describe("a deleted document leaves the viewer's list", () => {
  it.each<[string, PipListState, string, string[], string]>([
    ["the shown one gives way to the one after it", list([doc("a"), doc("b"), doc("c")], "b"), "b", ["a", "c"], "c"],
    ["the shown last one gives way to the first", list([doc("a"), doc("b"), doc("c")], "c"), "c", ["a", "b"], "a"],
    ["another one keeps the shown one", list([doc("a"), doc("b"), doc("c")], "b"), "a", ["b", "c"], "b"],
    ["the only one leaves nothing to show", list([doc("a")], "a"), "a", [], ""],
    ["an unknown one changes nothing", list([doc("a"), doc("b")], "a"), "z", ["a", "b"], "a"],
    [
      "the next one is the next the client filter keeps",
      list([doc("a", "Oran"), doc("b", "Sétif"), doc("c", "Oran")], "a", "Oran"),
      "a",
      ["b", "c"],
      "c",
    ],
    [
      "the last the client filter keeps leaves no result, the others stay",
      list([doc("a", "Oran"), doc("b", "Sétif")], "a", "Oran"),
      "a",
      ["b"],
      "",
    ],
    ["a current id outside the filter that goes takes the shown one", list([doc("a", "Oran"), doc("b", "Sétif")], "b", "Oran"), "b", ["a"], "a"],
  ])("%s", (_case, state, gone, docs, currentId) => {
    const next = dropPipDoc(state, gone);
    expect(ids(next)).toEqual(docs);
    expect(next.currentId).toBe(currentId);
    expect(next.clientName).toBe(state.clientName);
  });

  it.each([
    [{ id: "5", companyId: "1" }, { id: "5", companyId: "1" }],
    [{ id: "5" }, { id: "5", companyId: "" }],
    [{ id: "" }, null],
    [{ id: 5 }, null],
    ["5", null],
    [null, null],
  ])("reads the deletion notice %j as %j", (value, expected) => expect(readPipDeleted(value)).toEqual(expected));
});

describe("a renamed document keeps its place in the viewer's list", () => {
  it.each<[string, string, string[]]>([
    ["the shown one takes its new title", "b", ["a.png", "Facture revue.pdf", "c.png"]],
    ["an unknown one changes nothing", "z", ["a.png", "b.png", "c.png"]],
  ])("%s", (_case, id, titles) => {
    const state = list([doc("a"), doc("b"), doc("c")], "b");
    const next = renamePipDoc(state, id, "Facture revue.pdf");
    expect(next.docs.map((d) => d.title)).toEqual(titles);
    expect(next.currentId).toBe("b");
  });

  it.each([
    [{ id: "5", companyId: "1", title: "Bail.pdf" }, { id: "5", companyId: "1", title: "Bail.pdf" }],
    [{ id: "5", companyId: "1", title: "" }, null],
    [{ id: "5", companyId: "1" }, null],
    [{ id: "", title: "Bail.pdf" }, null],
  ])("reads the rename notice %j as %j", (value, expected) => expect(readPipRenamed(value)).toEqual(expected));
});
