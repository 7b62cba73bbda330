// @vitest-environment node
import { clientChanges, distinctCities, matchesClient, nextClientRef } from "../../src/modules/dms/manage/correspondentRules";
import { fieldTypeStyle, parseOptions, remainingSuggestions } from "../../src/modules/dms/manage/fieldRules";
import { membersOfRole } from "../../src/modules/dms/manage/roleMembers";
import type { CustomField } from "../../src/modules/dms/state/types";

describe("correspondent rules", () => {
  it.each([
    [3, "CLT-004"],
    [0, "CLT-001"],
    [999, "CLT-1000"],
  ])("after %i correspondents the next reference is %s", (count, ref) => expect(nextClientRef(count)).toBe(ref));

  it("counts an empty city as one distinct value and searches name, city and reference", () => {
    const clients = [
      { id: "1", name: "Atlas", ref: "CLT-001", city: "Alger" },
      { id: "2", name: "Rhumel", ref: "CLT-002", city: "" },
      { id: "3", name: "Casbah", ref: "", city: "Alger" },
    ];
    expect(distinctCities(clients)).toBe(2);
    expect(clients.filter((c) => matchesClient(c, "alg")).map((c) => c.id)).toEqual(["1", "3"]);
    expect(clients.filter((c) => matchesClient(c, "clt-002")).map((c) => c.id)).toEqual(["2"]);
  });
});

describe("correspondent changes", () => {
  const stored = { id: "4", name: "Eurl Casbah", ref: "CLT-004", city: "Alger", address: "Rue Ahmed Ghermoul, Alger" };
  it.each([
    ["nothing edited", { name: "Eurl Casbah", ref: "CLT-004", city: "Alger" }, {}],
    ["only blanks added", { name: " Eurl Casbah ", ref: "CLT-004 ", city: " Alger" }, {}],
    ["the name", { name: "Eurl Casbah Services", ref: "CLT-004", city: "Alger" }, { name: "Eurl Casbah Services" }],
    ["the reference cleared", { name: "Eurl Casbah", ref: "", city: "Alger" }, { ref: "" }],
    ["the city", { name: "Eurl Casbah", ref: "CLT-004", city: "Blida" }, { address: "Rue Ahmed Ghermoul, Blida" }],
  ])("with %s sends %j", (_case, form, patch) => expect(clientChanges(stored, form)).toEqual(patch));

  it("gives a correspondent without a stored address the typed city as its address", () => {
    expect(clientChanges({ ...stored, address: "", city: "" }, { name: "Eurl Casbah", ref: "CLT-004", city: "Oran" })).toEqual({ address: "Oran" });
  });
});

describe("field rules", () => {
  it("keeps the non-empty options", () => expect(parseOptions("A, , B,,")).toEqual(["A", "B"]));

  it("drops a suggestion once a field carries its name", () => {
    const fields = [{ id: "1", key: "contract_number", name: "Contract Number", type: "text", required: false }] as CustomField[];
    const keys = remainingSuggestions(fields).map((s) => s.key);
    expect(keys).not.toContain("contract_number");
    expect(keys).toHaveLength(9);
  });

  it.each([
    ["the suggestion's key under its own name", { key: "ref", name: "Reference" }, false],
    ["the suggestion's key under another name", { key: "ref", name: "Référence client" }, false],
    ["another key under the suggestion's name", { key: "reference", name: "Ref" }, true],
  ])("with a field holding %s the Reference suggestion shown is %s", (_case, field, shown) => {
    const fields = [{ id: "1", type: "text", required: false, ...field }] as CustomField[];
    expect(remainingSuggestions(fields).some((s) => s.key === "ref")).toBe(shown);
  });

  it("shows an unknown type in the text colours under its own name", () => {
    expect(fieldTypeStyle("color")).toMatchObject({ label: "color", bg: "#eff6ff" });
  });
});

describe("a role's members", () => {
  const users = [
    { id: "1", name: "Karim Benali", email: "admin@vesk.dz", role: "admin" },
    { id: "2", name: "Amina Haddad", email: "comptable@vesk.dz", role: "accountant" },
    { id: "4", name: "Sofiane Ait", email: "sofiane@vesk.dz", role: "Comptable" },
    { id: "5", name: "Sans rôle", email: "x@vesk.dz", role: "" },
    { id: "6", name: "Non lu", email: "y@vesk.dz" },
  ];
  it.each([
    { case: "named by the role's id", role: { id: "accountant", name: "Accountant", permissions: [] }, members: ["2"] },
    { case: "named by the role's name", role: { id: "7", name: "Comptable", permissions: [] }, members: ["4"] },
    { case: "held by nobody", role: { id: "viewer", name: "viewer", permissions: [] }, members: [] },
    { case: "a blank role name never matches a member without a role", role: { id: "9", name: "", permissions: [] }, members: [] },
  ])("are the members $case", ({ role, members }) => expect(membersOfRole(role, users)).toEqual(members));
});
