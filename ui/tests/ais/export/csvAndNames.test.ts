// @vitest-environment node
import { buildCompanyHeader, csvText, localizedName, safeFileSegment, safeSheetName, uniqueSheetName } from "../../../src/modules/ais/export";

const body = (rows: Parameters<typeof csvText>[0]) => csvText(rows).slice(1);

describe("csvText", () => {
  it("starts with the byte-order mark and takes the union of the keys in order of first occurrence", () => {
    const text = csvText([{ A: 1, B: "x" }, { C: true, A: 2 }]);
    expect(text.charCodeAt(0)).toBe(0xfeff);
    expect(text.slice(1)).toBe("A,B,C\n1,x,\n2,,TRUE");
  });

  it.each<[string, unknown, string]>([
    ["a comma", "Sétif, Algérie", '"Sétif, Algérie"'],
    ["a quote", 'dit "le grand"', '"dit ""le grand"""'],
    ["a line feed", "a\nb", '"a\nb"'],
    ["a carriage return", "a\rb", '"a\rb"'],
    ["a bare ID", "ID", '"ID"'],
    ["ID inside a text", "IDs", "IDs"],
    ["1234.5", 1234.5, "1234.5"],
    ["cents of nine integer digits", 123456789.12, "123456789.12"],
    ["a sum with a binary remainder", 0.1 + 0.2, "0.3"],
    ["a negative half", -0.5, "-0.5"],
    ["a large integer", 1_000_000_000_000, "1000000000000"],
    ["false", false, "FALSE"],
    ["null", null, ""],
    ["a formula", "=SUM(A1:A9)", "'=SUM(A1:A9)"],
    ["a plus", "+213 555", "'+213 555"],
    ["a minus text", "-1+2", "'-1+2"],
    ["an at sign", "@cmd", "'@cmd"],
    ["a leading tab", "\tx", "'\tx"],
    ["a negative number stays a number", -12, "-12"],
    ["a formula after leading spaces", "    =1+1", "'    =1+1"],
    ["a plus after a space", " +213", "' +213"],
    ["a formula behind a NUL", "\u0000=1+1", "'=1+1"],
    ["control bytes", "a\u0000b\u0007c\u001bd\u007fe\u0085f", "abcdef"],
    ["a tab inside a text", "a\tb", "a\tb"],
    ["an override in a name", "facture\u202Etxt.exe", "facturetxt.exe"],
    ["spaces before a plain text", "  Banque", "  Banque"],
  ])("writes %s", (_name, value, expected) => {
    expect(body([{ V: value as string }])).toBe(`V\n${expected}`);
  });

  it("quotes a key that needs it", () => {
    expect(body([{ "N°, compte": "512" }])).toBe('"N°, compte"\n512');
  });
});

describe("buildCompanyHeader", () => {
  it("gives the name, the title and the generated-on line for a company with only a name", () => {
    const rows = buildCompanyHeader({ name: "SARL Atlas" }, "Balance Générale");
    expect(rows).toHaveLength(3);
    expect(rows[0]).toEqual(["SARL Atlas"]);
    expect(rows[1]).toEqual(["Balance Générale"]);
    expect(rows[2]![0]).toMatch(/^Généré le \d{2}\/\d{2}\/\d{4}$/);
    expect(rows[2]![1]).toBe("Vesk — Logiciel comptable algérien");
  });

  it("gives seven rows for a full company, the address and wilaya joined", () => {
    const rows = buildCompanyHeader({ name: "N", nif: "1", nis: "2", rc: "3", address: "12 Rue X", wilaya: "16 - Alger" }, "T", "ignored");
    expect(rows.map((r) => r[0])).toEqual(["N", "NIF : 1", "NIS : 2", "RC  : 3", "12 Rue X, 16 - Alger", "T", expect.any(String)]);
  });
});

describe("sheet names", () => {
  const forty = "Balance des tiers de la société Atlas 2026";
  it.each([
    ["a valid name stays", "Balance", new Set<string>(), "Balance"],
    ["a taken name gets _2", "Balance", new Set(["Balance"]), "Balance_2"],
    ["the next free number", "Balance", new Set(["Balance", "Balance_2"]), "Balance_3"],
    ["a long name is cut to 31", forty, new Set<string>(), forty.slice(0, 31)],
    ["its duplicate keeps 28 characters", forty, new Set([forty.slice(0, 31)]), `${forty.slice(0, 28)}_2`],
    ["forbidden characters become _", "A/B", new Set<string>(), "A_B"],
    ["every forbidden one", "a:b\\c?d*e[f]g", new Set<string>(), "a_b_c_d_e_f_g"],
    ["an empty name takes the default", "", new Set<string>(), "Rapport"],
  ])("%s", (_name, name, used, expected) => {
    expect(uniqueSheetName(safeSheetName(name, "Rapport"), used)).toBe(expected);
  });
});

describe("file name segments", () => {
  it.each([
    ["CLT", "CLT"],
    ["A/B", "A_B"],
    ['a\\b:c*d?e"f<g>h|i', "a_b_c_d_e_f_g_h_i"],
    ["x\u0000y\ny", "x_y_y"],
    ["../etc", ".._etc"],
  ])("%j → %j", (text, expected) => {
    expect(safeFileSegment(text)).toBe(expected);
  });
});

describe("localizedName", () => {
  const record = { name: "Clients", name_en: "Customers", name_ar: "" };
  it.each([
    ["fr", record, "name", "Clients"],
    ["en", record, "name", "Customers"],
    ["ar", record, "name", "Clients"],
    [undefined, record, "name", "Customers"],
    ["en", { name: "" }, "name", "—"],
    ["en", null, "name", "—"],
    ["ar", { label: "x", label_ar: "س" }, "label", "س"],
  ])("language %s of %j (%s) → %s", (language, rec, field, expected) => {
    expect(localizedName(language, rec, field)).toBe(expected);
  });
});
