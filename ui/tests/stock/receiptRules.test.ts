// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { sampleArticles } from "../../src/modules/stock/data/sampleArticles";
import { sampleSuppliers } from "../../src/modules/stock/data/sampleSuppliers";
import { stockEventTypes } from "../../src/modules/stock/data/stockEventTypes";
import { toMoney, toText } from "../../src/modules/stock/rules/decimal";
import { commitArticleCode, emptyReceiptLine, type ReceiptFormLine } from "../../src/modules/stock/rules/formLines";
import { indicatorFigures } from "../../src/modules/stock/rules/indicator";
import {
  buildReceiptDraft,
  buildReceiptReference,
  canSaveDocument,
  receiptTotals,
  validReceiptLines,
  type ReceiptFormValues,
} from "../../src/modules/stock/rules/receiptTotals";

function line(code: string, qty: string, price?: string): ReceiptFormLine {
  const filled = commitArticleCode({ ...emptyReceiptLine(), qty }, code, sampleArticles);
  return price === undefined ? filled : { ...filled, unit_price: price };
}

function form(patch: Partial<ReceiptFormValues>): ReceiptFormValues {
  return {
    date: "2026-03-15",
    reference: "BON-1",
    supplier: null,
    lines: [],
    tvaOn: false,
    tvaRate: "19",
    discountOn: false,
    discountMode: "pct",
    discountVal: "0",
    eventOn: false,
    event: stockEventTypes[0],
    eventPrice: "",
    charges: [],
    ...patch,
  };
}

const shown = (values: ReceiptFormValues) => {
  const t = receiptTotals(values);
  return [t.subtotal, t.tva, t.discount, t.total].map(toMoney);
};

describe("receipt totals", () => {
  const thousand = [line("MP-002", "10", "100")];
  it.each([
    ["TVA 19 % and 10 % off", { tvaOn: true, discountOn: true, discountVal: "10" }, [1000, 190, 100, 1090]],
    ["TVA 19 % and 10 DA off", { tvaOn: true, discountOn: true, discountVal: "10", discountMode: "amt" as const }, [1000, 190, 10, 1180]],
    ["nothing ticked", { discountVal: "10" }, [1000, 0, 0, 1000]],
    ["the discount beyond the rest", { discountOn: true, discountMode: "amt" as const, discountVal: "1500" }, [1000, 0, 1500, -500]],
  ])("%s", (_name, patch, expected) => {
    expect(shown(form({ lines: thousand, ...patch }))).toEqual(expected);
  });

  it.each([
    ["1,5 × 100", [line("MP-002", "1,5", "100")], false, [150, 0, 0, 150]],
    ["1,5 × 11 with TVA", [line("MP-002", "1,5", "11")], true, [16.5, 3.14, 0, 19.64]],
  ])("%s reads exactly", (_name, lines, tvaOn, expected) => {
    expect(shown(form({ lines, tvaOn }))).toEqual(expected);
  });

  it("adds the event and the charges, saving only charges above 0", () => {
    const values = form({
      lines: thousand,
      eventOn: true,
      event: stockEventTypes[1],
      eventPrice: "500",
      charges: [
        { id: "a", label: "  ", amount: "250" },
        { id: "b", label: "Transport", amount: "0" },
      ],
    });
    expect(toMoney(receiptTotals(values).total)).toBe(1750);
    const draft = buildReceiptDraft(values);
    expect(draft).toMatchObject({
      event_id: "e2",
      event_name: "Emergency Order",
      event_price: 500,
      custom_charges: [{ label: "Charge", amount: 250 }],
      total_amount: 1750,
    });
  });

  it("saves off options as their empty values and only the valid lines", () => {
    const cleared = { ...line("MP-001", "3"), article_id: "" };
    const draft = buildReceiptDraft(
      form({ reference: "  R-9 ", supplier: sampleSuppliers[2], lines: [line("MP-002", "1,5"), cleared, line("CS-001", "0")] }),
    );
    expect(draft).toEqual({
      date: "2026-03-15",
      reference: "R-9",
      supplier_id: "s3",
      supplier_name: sampleSuppliers[2].name,
      event_id: null,
      event_name: null,
      event_price: 0,
      tva_rate: 0,
      discount_mode: "pct",
      discount_val: 0,
      custom_charges: [],
      lines: [{ article_id: "2", article_name: sampleArticles[1].name, article_code: "MP-002", qty: 1.5, unit: "kg", unit_price: 1200 }],
      total_qty: 1.5,
      total_amount: 1800,
    });
  });

  it.each([
    ["a line of quantity 0", [line("MP-001", "0")], "BON-1", false],
    ["a reference of spaces", [line("MP-001", "1")], "   ", false],
    ["an unknown code", [line("XX-1", "4")], "BON-1", false],
    ["one valid line", [line("MP-001", "1")], "BON-1", true],
  ])("%s: can save %s", (_name, lines, reference, expected) => {
    expect(canSaveDocument(validReceiptLines(lines).length, reference)).toBe(expected);
  });
});

describe("stock indicator", () => {
  it("sums quantities exactly and counts a line whose article was cleared", () => {
    const cleared = { ...line("MP-001", "0,2"), article_id: "" };
    const figures = indicatorFigures([line("MP-002", "0,1", "10"), cleared, line("CS-001", "")]);
    expect([figures.count, toText(figures.qty), toMoney(figures.amount)]).toEqual([2, "0.3", 571]);
  });
});

describe("buildReceiptReference", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2026, 2, 15, 14, 30));
  });
  afterEach(() => vi.useRealTimers());

  it.each([
    ["supplier and one line", sampleSuppliers[2], [line("MP-001", "1")], "BON-20260315-S003-MP001-1430"],
    ["two valid lines", sampleSuppliers[2], [line("MP-001", "1"), line("PF-001", "2"), line("CS-001", "0")], "BON-20260315-S003-MP001x2-1430"],
    ["no supplier, no line", null, [emptyReceiptLine()], "BON-20260315-1430"],
  ])("%s", (_name, supplier, lines, expected) => {
    expect(buildReceiptReference("2026-03-15", supplier, lines, new Date())).toBe(expected);
  });
});

describe("code cell commit", () => {
  it.each([
    ["mp-002", { article_id: "2", article_code: "MP-002", unit: "kg", unit_price: "1200", price_editable: true }],
    ["ZZ-9", { article_id: "", article_code: "ZZ-9", unit: "", unit_price: "" }],
    ["", { article_id: "", article_code: "", article_name: "" }],
  ])("%j gives %j and keeps the quantity", (text, expected) => {
    const filled = line("MP-001", "7");
    expect(commitArticleCode(filled, text, sampleArticles)).toMatchObject({ ...expected, qty: "7", id: filled.id });
  });

  it("keeps a negotiated price when the cell is left on the line's own article", () => {
    const negotiated = { ...line("MP-002", "7"), unit_price: "1100" };
    expect(commitArticleCode(negotiated, "mp-002", sampleArticles)).toBe(negotiated);
    expect(commitArticleCode(negotiated, "MP-001", sampleArticles).unit_price).toBe("2850");
  });
});
