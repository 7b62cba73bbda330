// @vitest-environment node
import { describe, expect, it } from "vitest";
import { sampleArticles } from "../../src/modules/stock/data/sampleArticles";
import { sampleReceipts } from "../../src/modules/stock/data/sampleReceipts";
import { shownDocuments } from "../../src/modules/stock/rules/documentList";
import { matchingItems } from "../../src/modules/stock/rules/pickerRules";
import { matchesSearch } from "../../src/modules/stock/rules/searchText";
import { shownArticles } from "../../src/modules/stock/rules/shownArticles";

describe("matchesSearch", () => {
  it.each<[string, string, boolean]>([
    ["blank keeps", "", true],
    ["spaces keep", "   ", true],
    ["case ignored", "MP-0", true],
    ["surrounding spaces trimmed", "  mp-001 ", true],
    ["a tab and a newline trimmed", "\tciment\n", true],
    ["inner spaces kept", "ciment  gris", false],
    ["absent", "zz", false],
  ])("%s", (_case, search, expected) => {
    expect(matchesSearch(search, ["mp-001", "Ciment gris 42.5"])).toBe(expected);
  });

  it("is the rule of the articles, the documents and the pickers", () => {
    const article = sampleArticles[0]!;
    const receipt = sampleReceipts[0]!;
    const padded = (text: string) => `  ${text.toUpperCase()} `;
    expect(shownArticles(sampleArticles, null, padded(article.code)).map((a) => a.id)).toContain(article.id);
    expect(shownDocuments(sampleReceipts, "all", padded(receipt.reference), (r) => r.supplier).map((r) => r.id)).toContain(receipt.id);
    expect(matchingItems(sampleArticles, padded(article.name)).map((a) => a.id)).toContain(article.id);
  });
});
