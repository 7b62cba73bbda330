// @vitest-environment node
import { describe, expect, it } from "vitest";
import { sampleArticles } from "../../src/modules/stock/data/sampleArticles";
import { STOCK_LOW_QTY } from "../../src/modules/stock/data/thresholds";
import { checkNewArticle, articlePatch, type NewArticleInput } from "../../src/modules/stock/rules/articleForms";
import { groupByCategory, shownArticles, stockValue } from "../../src/modules/stock/rules/shownArticles";

const codes = (category: number | null, search: string) => shownArticles(sampleArticles, category, search).map((a) => a.code);

describe("shown articles", () => {
  it("groups the samples into four categories with their values", () => {
    const groups = groupByCategory(shownArticles(sampleArticles, null, ""));
    expect(groups.map((g) => [g.category, g.value])).toEqual([
      [1, 3488500],
      [2, 2920000],
      [3, 239600],
      [4, 204000],
    ]);
    expect(stockValue(sampleArticles)).toBe(6852100);
  });

  it.each([
    ["mp-0", null, ["MP-001", "MP-002", "MP-003"]],
    ["MP-0", null, ["MP-001", "MP-002", "MP-003"]],
    ["   ", null, sampleArticles.map((a) => a.code).sort()],
    [" mp", null, ["MP-001", "MP-002", "MP-003"]],
    ["", 2, ["PF-001", "PF-002", "PF-003"]],
    ["huile", 3, ["CS-001"]],
    ["huile", 1, []],
  ] as const)("search %j in category %s keeps %j", (search, category, expected) => {
    expect(codes(category, search)).toEqual(expected);
  });

  it("has PF-002 and PF-003 as the only low quantities", () => {
    expect(sampleArticles.filter((a) => a.qty < STOCK_LOW_QTY).map((a) => a.code)).toEqual(["PF-002", "PF-003"]);
  });

  it("sorts a copy and leaves the list as it was", () => {
    const list = [sampleArticles[4], sampleArticles[0]];
    expect(shownArticles(list, null, "").map((a) => a.code)).toEqual(["MP-001", "PF-002"]);
    expect(list.map((a) => a.code)).toEqual(["PF-002", "MP-001"]);
  });
});

describe("new article checks", () => {
  const input = (patch: Partial<NewArticleInput>): NewArticleInput => ({
    code: "NEW-1",
    name: "Tôle",
    category: 1,
    unit: "kg",
    price: "100",
    qty: "0",
    price_editable: false,
    ...patch,
  });

  it.each([
    [{ code: " " }, { code: "Code required" }],
    [{ code: "MP-001" }, { code: "Code already exists" }],
    [{ code: " MP-001 " }, { code: "Code already exists" }],
    [{ name: "  " }, { name: "Name required" }],
    [{ price: "" }, { price: "Valid price required" }],
    [{ price: "abc" }, { price: "Valid price required" }],
    [{ price: "9".repeat(400) }, { price: "Valid price required" }],
    [
      { code: "", name: "", price: "x" },
      { code: "Code required", name: "Name required", price: "Valid price required" },
    ],
  ])("%j is refused with %j", (patch, errors) => {
    expect(checkNewArticle(input(patch), sampleArticles)).toEqual({ ok: false, errors });
  });

  it.each([
    [{ code: "mp-001" }, { code: "mp-001" }],
    [{ price: "-5" }, { price: -5 }],
    [{ price: "12.5kg" }, { price: 12.5 }],
    [{ unit: " " }, { unit: "pcs" }],
    [{ qty: "abc" }, { qty: 0 }],
    [{ qty: "2,5" }, { qty: 2 }],
    [{ code: " X-1 ", name: " Vis " }, { code: "X-1", name: "Vis" }],
  ])("%j is accepted as %j", (patch, expected) => {
    const result = checkNewArticle(input(patch), sampleArticles);
    expect(result.ok && result.article).toMatchObject(expected);
  });

  it("saves an unreadable price from the detail as 0", () => {
    expect(articlePatch({ code: "", name: "n", unit: "kg", price: "abc", category: 2 })).toEqual({
      code: "",
      name: "n",
      unit: "kg",
      price: 0,
      category: 2,
    });
  });
});
