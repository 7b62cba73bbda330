// The document view's changes: folded in order, shown over the copy it was shown, written on a
// fresh read so another user's change stays, and another user's change found before writing.
import { describe, expect, it } from "vitest";
import { changedSince, changesPatch, foldChanges, tagEdit, withChanges, withoutAspects, type DocumentAspect, type DocumentChanges } from "../../src/modules/dms/lib/documentChanges";
import { documentMeta } from "../../src/modules/dms/api/mappers";
import type { DmsDocument } from "../../src/modules/dms/state/types";

const DEFS = [
  { key: "ref", name: "Reference" },
  { key: "amount", name: "Amount" },
];

function docOf({ tags = ["urgent", "q1"], fields = { ref: "FA-1", amount: "100.00" } as Record<string, unknown>, title = "Facture.pdf", type = "invoice" } = {}): DmsDocument {
  return {
    id: "1", client: "3", title, type, date: "2026-01-02", dateCreated: "2026-01-02", size: "1 KB", pages: 1, tags, sharedUsers: [], sharedRoles: [],
    thumbs: {} as DmsDocument["thumbs"], thumb_b64: null, urls: {} as DmsDocument["urls"], meta: documentMeta(fields), permissions: [], uploadedBy: "1", uploadedAt: "", storagePlaceId: null,
  };
}

describe("folding edits", () => {
  it.each<[string, DocumentChanges[], DocumentChanges]>([
    ["a later value wins", [{ title: "A" }, { title: "B" }], { title: "B" }],
    ["fields merge key by key", [{ fields: { ref: "R1" } }, { fields: { amount: "5.00" } }, { fields: { ref: "R2" } }], { fields: { ref: "R2", amount: "5.00" } }],
    ["adding a removed tag undoes the removal", [{ tagsRemoved: ["q1"] }, { tagsAdded: ["q1"] }], {}],
    ["removing an added tag undoes the addition", [{ tagsAdded: ["new"] }, { tagsRemoved: ["new"] }], {}],
    ["a main tag made: type and tags together", [tagEdit(["urgent", "tva"], ["urgent"]), { type: "tva", ...tagEdit(["urgent"], ["urgent", "invoice"]) }], { type: "tva", tagsAdded: ["invoice"], tagsRemoved: ["tva"] }],
    ["no edit, no change", [tagEdit(["a"], ["a"])], {}],
  ])("%s", (_name, edits, folded) => expect(foldChanges(edits)).toEqual(folded));
});

describe("writing on a fresh read", () => {
  // Another user set the amount to 777 and added "q2"; this view changed the Reference and removed "q1".
  const fresh = docOf({ tags: ["urgent", "q1", "q2"], fields: { ref: "FA-1", amount: "777" } });
  const changes = foldChanges([{ fields: { ref: "REF-WR-77" } }, tagEdit(["urgent", "q1"], ["urgent"])]);

  it("keeps the other user's amount and tag, applying only this view's changes", () => {
    const patch = changesPatch(fresh, changes, DEFS);
    expect(patch.tags).toEqual(["urgent", "q2"]);
    expect(patch.meta?.extras).toEqual({ ref: "REF-WR-77", amount: "777" });
    expect(Object.keys(patch).sort()).toEqual(["meta", "tags"]);
  });

  it.each<[string, DocumentChanges, string[]]>([
    ["a title alone", { title: "Nouveau" }, ["title"]],
    ["a field alone", { fields: { ref: "X" } }, ["meta"]],
    ["a type goes with its tags", { type: "tva", tagsRemoved: ["tva"] }, ["tags", "type"]],
    ["a storage place alone", { storagePlaceId: null }, ["storagePlaceId"]],
  ])("sends %s and nothing else", (_name, change, keys) => expect(Object.keys(changesPatch(fresh, change, DEFS)).sort()).toEqual(keys));

  it("moves a value stored under its label to its key", () => {
    const labelled = docOf({ fields: { Reference: "OLD-1", amount: "1.00" } });
    expect(changesPatch(labelled, { fields: { amount: "2.00" } }, DEFS).meta?.extras).toEqual({ ref: "OLD-1", amount: "2.00" });
  });

  it("shows the changes over the shown copy", () => {
    const shown = withChanges(docOf(), changes, DEFS);
    expect([shown.tags, shown.meta.ref, shown.meta.amount]).toEqual([["urgent"], "REF-WR-77", "100.00"]);
  });
});

describe("a change made since the document was shown", () => {
  const shown = docOf();
  it.each<[string, DmsDocument, DocumentChanges, unknown[]]>([
    ["none", docOf(), { fields: { ref: "R" } }, []],
    ["another user's amount and tags", docOf({ tags: ["urgent"], fields: { ref: "FA-1", amount: "777" } }), { fields: { ref: "R" } }, ["tags", { field: "amount" }]],
    ["a field only another user added", docOf({ fields: { ref: "FA-1", amount: "100.00", vat: "19" } }), {}, [{ field: "vat" }]],
    ["the title", docOf({ title: "Autre.pdf" }), {}, ["title"]],
    // A save whose answer was lost stored these very changes: they are this view's own.
    ["this view's own changes, stored by a lost answer", docOf({ tags: ["urgent", "new"], fields: { ref: "R", amount: "100.00" } }), { fields: { ref: "R" }, tagsAdded: ["new"], tagsRemoved: ["q1"] }, []],
    ["a value set to the one shown again", docOf({ title: "Nouveau" }), { title: "Nouveau" }, []],
  ])("%s", (_name, fresh, changes, aspects) => expect(changedSince(shown, fresh, changes, DEFS)).toEqual(aspects));

  it.each<[string, DmsDocument, DocumentChanges[], unknown[]]>([
    ["the title an earlier lost try stored, changed again since", docOf({ title: "Premier.pdf" }), [{ title: "Premier.pdf" }], []],
    ["tags and a field an earlier lost try stored late", docOf({ tags: ["urgent", "q1", "new"], fields: { ref: "FA-1", amount: "250.00" } }), [{ tagsAdded: ["new"] }, { fields: { amount: "250.00" } }], []],
    ["another user's title beside an earlier try's", docOf({ title: "Autre.pdf" }), [{ title: "Premier.pdf" }], ["title"]],
  ])("counts as this view's own %s", (_name, fresh, earlier, aspects) => expect(changedSince(shown, fresh, { title: "Second.pdf" }, DEFS, earlier)).toEqual(aspects));

  it("compares no custom field when the list form was shown", () => {
    const listForm = { ...docOf(), meta: { ...docOf().meta, extras: undefined } };
    expect(changedSince(listForm, docOf({ fields: { ref: "FA-1", amount: "777" } }), { title: "T" }, DEFS)).toEqual([]);
  });
});

describe("edits declined over another user's change", () => {
  it.each<[string, DocumentChanges[], DocumentAspect[], DocumentChanges[]]>([
    ["the field asked about goes, another field stays", [{ fields: { ref: "MINE" } }, { fields: { contract: "C-9", ref: "MINE2" } }], [{ field: "ref" }], [{ fields: { contract: "C-9" } }]],
    ["an edit left empty is dropped", [{ title: "Mine.pdf" }, { client: "7" }], ["title"], [{ client: "7" }]],
    ["tags go as a whole", [{ tagsAdded: ["q2"], tagsRemoved: ["q1"], title: "T" }], ["tags"], [{ title: "T" }]],
    ["the storage place", [{ storagePlaceId: "5" }], ["storagePlace"], []],
    ["parts not asked about stay as they were", [{ type: "tva" }, { fields: { amount: "5.00" } }], ["title", { field: "ref" }], [{ type: "tva" }, { fields: { amount: "5.00" } }]],
  ])("%s", (_name, edits, aspects, left) => expect(withoutAspects(edits, aspects)).toEqual(left));

  it("shows what is stored for the declined part and this view's other edit over it", () => {
    const fresh = docOf({ fields: { ref: "THEIRS", amount: "100.00" } });
    const left = foldChanges(withoutAspects([{ fields: { ref: "MINE" } }, { fields: { amount: "5.00" } }], [{ field: "ref" }]));
    expect(changesPatch(fresh, left, DEFS).meta?.extras).toEqual({ ref: "THEIRS", amount: "5.00" });
  });
});
