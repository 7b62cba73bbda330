// @vitest-environment node
import { describe, expect, it } from "vitest";
import { sampleArticles } from "../../src/modules/stock/data/sampleArticles";
import { sampleMovements } from "../../src/modules/stock/data/sampleMovements";
import { sampleReceipts } from "../../src/modules/stock/data/sampleReceipts";
import { sampleSales } from "../../src/modules/stock/data/sampleSales";
import { sampleSuppliers } from "../../src/modules/stock/data/sampleSuppliers";
import { toMoney } from "../../src/modules/stock/rules/decimal";
import { pageCount, pageOf, shownDocuments } from "../../src/modules/stock/rules/documentList";
import { emptySaleLine, fillSaleLine, salePriceOf } from "../../src/modules/stock/rules/formLines";
import { monthHeading, movementMonths } from "../../src/modules/stock/rules/movementGroups";
import { leavePicker } from "../../src/modules/stock/rules/pickerRules";
import { buildSaleDraft, saleLineNet } from "../../src/modules/stock/rules/saleTotals";
import type { StockReceipt } from "../../src/modules/stock/data/types";

describe("movement months", () => {
  it("shows May to January 2026, each month's rows ascending", () => {
    const months = movementMonths(sampleMovements, "all");
    expect(months.map((m) => m.month)).toEqual(["2026-05", "2026-04", "2026-03", "2026-02", "2026-01"]);
    for (const month of months) {
      const dates = month.movements.map((m) => m.date);
      expect(dates).toEqual([...dates].sort());
    }
  });

  it.each([
    ["1", 5],
    ["2", 2],
    ["3", 0],
  ])("article %s has %i movements", (id, count) => {
    expect(movementMonths(sampleMovements, id).flatMap((m) => m.movements)).toHaveLength(count);
  });

  it.each([
    ["2026-03", "Mar 2026"],
    ["2026-09", "Sept 2026"],
    ["2026-13", "2026-13"],
  ])("heads the month %s with %j", (month, heading) => {
    expect(monthHeading(month)).toBe(heading);
  });
});

describe("sample invariants", () => {
  it("runs each article's balance to its catalogue quantity", () => {
    for (const id of ["1", "2", "4", "7"]) {
      const rows = movementMonths(sampleMovements, id).reverse().flatMap((m) => m.movements);
      let balance = 0;
      for (const row of rows) {
        balance += row.qty_in - row.qty_out;
        expect(row.running_balance).toBe(balance);
      }
      expect(balance).toBe(sampleArticles.find((a) => a.id === id)!.qty);
    }
  });

  it("keeps the counts and stored totals", () => {
    const count = (statuses: string[]) => Object.fromEntries(statuses.map((s) => [s, 0]));
    const receiptStatuses = sampleReceipts.reduce((c, r) => ({ ...c, [r.status]: c[r.status] + 1 }), count(["confirmed", "draft", "cancelled"]));
    const saleStatuses = sampleSales.reduce((c, s) => ({ ...c, [s.status]: c[s.status] + 1 }), count(["delivered", "confirmed", "draft", "cancelled"]));
    expect(receiptStatuses).toEqual({ confirmed: 5, draft: 2, cancelled: 1 });
    expect(saleStatuses).toEqual({ delivered: 3, confirmed: 2, draft: 1, cancelled: 1 });
    expect(sampleMovements.map((m) => m.type).sort().join()).toBe("adjustment" + ",receipt".repeat(5) + ",sale".repeat(5));
    for (const r of sampleReceipts) expect(r.total_amount).toBe(r.lines[0].qty * r.lines[0].unit_price);
    for (const s of sampleSales) expect(s.total_amount).toBe(s.lines.reduce((t, l) => t + (l.qty * l.sale_price * (100 - l.discount)) / 100, 0));
  });
});

describe("document lists", () => {
  const references = (list: readonly StockReceipt[]) => list.map((r) => r.reference);

  it.each([
    ["draft", "", ["BON-2026-007", "BON-2026-003"]],
    ["all", "BON-2026-00", references(sampleReceipts).reverse()],
    ["all", "bon-2026-00", references(sampleReceipts).reverse()],
    ["confirmed", "hodna", ["BON-2026-001"]],
    ["all", " bon ", references(sampleReceipts).reverse()],
  ])("status %s, search %j", (status, search, expected) => {
    expect(references(shownDocuments(sampleReceipts, status, search, (r) => r.supplier))).toEqual(expected);
  });

  it("puts a new receipt first among its date's and at its date's place", () => {
    const added = { ...sampleReceipts[3], id: "new", reference: "NEW" };
    const shown = references(shownDocuments([added, ...sampleReceipts], "all", "", (r) => r.supplier));
    expect(shown.slice(3, 6)).toEqual(["BON-2026-005", "NEW", "BON-2026-004"]);
  });

  it("pages eleven documents as ten and one", () => {
    const eleven = Array.from({ length: 11 }, (_, i) => i);
    expect([pageOf(eleven, 2, 10), pageCount(11, 10), pageCount(0, 10)]).toEqual([[10], 2, 1]);
  });
});

describe("sales", () => {
  it.each([
    [4500, "5400"],
    [85, "102"],
    [2.5, "3"],
  ])("price %s sells at %s", (price, expected) => {
    expect(salePriceOf(price)).toBe(expected);
  });

  it.each([
    ["2", "5400", "10", 9720],
    ["2", "0,65", "5", 1.24],
    ["1", "100", "0", 100],
  ])("%s × %s at %s %% nets %s", (qty, sale_price, discount, expected) => {
    expect(toMoney(saleLineNet({ qty, sale_price, discount }))).toBe(expected);
  });

  it("saves the valid lines and the net total", () => {
    const pf001 = fillSaleLine({ ...emptySaleLine(), qty: "2", discount: "10" }, sampleArticles[3]);
    const empty = emptySaleLine();
    const draft = buildSaleDraft({ date: "2026-03-01", reference: " VTE-9 ", client: " Atelier ", lines: [pf001, empty] });
    expect(draft).toEqual({
      date: "2026-03-01",
      reference: "VTE-9",
      client: "Atelier",
      lines: [{ article_id: "4", article_name: sampleArticles[3].name, qty: 2, unit: "pcs", sale_price: 5400, discount: 10 }],
      total_qty: 2,
      total_amount: 9720,
    });
  });
});

describe("picker leave rule", () => {
  it.each([
    ["", true, { kind: "clear" }],
    ["", false, { kind: "keep" }],
    ["sup-003", true, { kind: "take", item: sampleSuppliers[2] }],
    [sampleSuppliers[4].name.toUpperCase(), true, { kind: "take", item: sampleSuppliers[4] }],
    ["nobody", true, { kind: "keep" }],
  ])("%j (touched %s) → %j", (text, touched, expected) => {
    expect(leavePicker(sampleSuppliers, text, touched)).toEqual(expected);
  });
});
