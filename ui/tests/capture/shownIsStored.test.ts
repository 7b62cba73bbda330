// @vitest-environment node
import { describe, expect, it } from "vitest";
import { lacksNothing, missingBeforeSave } from "../../src/modules/dms/capture/fields/fieldsRules";
import { noCorrespondentsReason } from "../../src/modules/dms/lib/correspondentChoices";
import { dataUrlBytes } from "../../src/modules/dms/lib/dataUrlBytes";
import { failedFor, loadedFor, loadingFor, NOT_LOADED, type LoadState } from "../../src/kit/loadable";

const fields = [
  { id: "f1", name: "N° contrat", required: true },
  { id: "f2", name: "Note", required: false },
  { id: "f3", name: "Service", required: true },
];

describe("missingBeforeSave", () => {
  it.each<[string, string, Record<string, string>, { type: boolean; fields: string[] }]>([
    ["nothing typed", "invoice", {}, { type: false, fields: ["N° contrat", "Service"] }],
    ["spaces only", "invoice", { f1: "   ", f3: "\t" }, { type: false, fields: ["N° contrat", "Service"] }],
    ["one filled", "invoice", { f1: "CT-12" }, { type: false, fields: ["Service"] }],
    ["an optional one is never asked for", "invoice", { f1: "CT-12", f3: "Achats" }, { type: false, fields: [] }],
    ["a box answered no counts", "pdf", { f1: "false", f3: "0" }, { type: false, fields: [] }],
    ["no type", "", { f1: "CT-12", f3: "Achats" }, { type: true, fields: [] }],
    ["a type of spaces", "  ", { f1: "CT-12", f3: "Achats" }, { type: true, fields: [] }],
  ])("%s", (_case, type, values, expected) => {
    const missing = missingBeforeSave(type, fields, values);
    expect(missing).toEqual(expected);
    expect(lacksNothing(missing)).toBe(!expected.type && expected.fields.length === 0);
  });
});

describe("noCorrespondentsReason", () => {
  it.each<[string, LoadState, number, ReturnType<typeof noCorrespondentsReason>]>([
    ["the company's own are offered", loadedFor("1"), 3, null],
    ["loaded and none", loadedFor("1"), 0, "none"],
    ["failed", failedFor("1", "server unreachable"), 0, "failed"],
    ["still loading", loadingFor("1"), 0, "loading"],
    ["never asked", NOT_LOADED, 0, "loading"],
    ["another company's answer is not this one's", loadedFor("2"), 0, "loading"],
    ["another company's failure is not this one's", failedFor("2", "x"), 0, "loading"],
  ])("%s", (_case, load, count, expected) => {
    expect(noCorrespondentsReason(load, "1", count)).toBe(expected);
  });
});

describe("dataUrlBytes", () => {
  const of = (bytes: number[]) => `data:image/jpeg;base64,${Buffer.from(bytes).toString("base64")}`;
  it.each<[string, string, number]>([
    ["no padding", of([1, 2, 3, 4, 5, 6]), 6],
    ["one padding", of([1, 2, 3, 4, 5]), 5],
    ["two paddings", of([1, 2, 3, 4]), 4],
    ["empty", "data:image/jpeg;base64,", 0],
    ["not base64", "data:text/plain,hello", 0],
    ["not a data URL", "blob:vesk://localhost/1", 0],
  ])("%s", (_case, url, expected) => {
    expect(dataUrlBytes(url)).toBe(expected);
  });

  it("is the decoded size, not the text's length", () => {
    const jpeg = of(Array.from({ length: 30_000 }, (_, i) => i % 256));
    expect(dataUrlBytes(jpeg)).toBe(30_000);
    expect(jpeg.length).toBeGreaterThan(40_000);
  });
});
