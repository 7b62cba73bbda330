import { distinctCities, matchesClient, nextClientRef } from "../../src/modules/dms/manage/correspondentRules";
import { fieldTypeStyle, parseOptions, remainingSuggestions } from "../../src/modules/dms/manage/fieldRules";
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

describe("field rules", () => {
  it("keeps the non-empty options", () => expect(parseOptions("A, , B,,")).toEqual(["A", "B"]));

  it("drops a suggestion once a field carries its name", () => {
    const fields = [{ id: "1", key: "contract_number", name: "Contract Number", type: "text", required: false }] as CustomField[];
    const keys = remainingSuggestions(fields).map((s) => s.key);
    expect(keys).not.toContain("contract_number");
    expect(keys).toHaveLength(9);
  });

  it("shows an unknown type in the text colours under its own name", () => {
    expect(fieldTypeStyle("color")).toMatchObject({ label: "color", bg: "#eff6ff" });
  });
});
