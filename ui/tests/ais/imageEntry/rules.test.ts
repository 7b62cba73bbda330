// @vitest-environment node
import { ANALYSIS_DELAY_MS, builtInAnalysis, sampleResult } from "../../../src/modules/ais/imageEntry/builtInAnalysis";
import { chosenCorrespondent, confidenceLook, correspondentChoices, searchCorrespondents } from "../../../src/modules/ais/imageEntry/correspondentRules";
import { buildImageEntryPayload, editAmount, editedFromResult, entryTotals, firstAmountFault } from "../../../src/modules/ais/imageEntry/entryRules";
import type { Tier } from "../../../src/modules/ais/stores";

const tier = (id: string, extra: Partial<Tier> = {}): Tier => ({
  id,
  ref_code: id.slice(0, 3),
  name: `Fournisseur ${id}`,
  tier_type_id: "tt-002",
  account_num: `401${id}`,
  is_active: true,
  ...extra,
});

describe("amount text", () => {
  // What the field shows is what the line is worth: nothing read from the front of other text,
  // no third decimal rounded away.
  const start = editedFromResult(sampleResult());
  it.each([
    ["150000,5", 15000050, null],
    ["150 000,50", 15000050, null],
    ["150,000.50", 15000050, null],
    [".5", 50, null],
    ["", 0, null],
    ["0.005", 0, "decimals"],
    ["12abc", 0, "unreadable"],
    ["1,5,6", 0, "unreadable"],
    ["1.2.3", 0, "unreadable"],
    ["abc", 0, "unreadable"],
    ["-", 0, "unreadable"],
    ["10000000000000", 0, "tooLarge"],
  ])("%j gives %s centimes, fault %s", (text, cents, fault) => {
    const edited = editAmount(start, 1, text);
    expect([edited.cents[1], edited.faults[1]]).toEqual([cents, fault]);
    expect(edited.cents[0]).toBe(start.cents[0]);
    expect(firstAmountFault(edited)).toEqual(fault === null ? null : { line: 2, fault });
  });
});

describe("the entry from the sample result", () => {
  const result = sampleResult();

  it("unchanged, it balances at 180 000 and sends no sample third party", () => {
    const edited = editedFromResult(result);
    expect(entryTotals(result, edited.cents)).toEqual({ debitCents: 18000000, creditCents: 18000000, balanced: true });
    const payload = buildImageEntryPayload(result, edited, [], null);
    expect(payload).toMatchObject({ date: "2026-05-14", ref_code: null, entry_type: "achat", entry_source: "ai", dms_ref_id: null });
    expect(payload.lines).toEqual([
      { account_num: "380", debit: 150000, credit: 0, tier_id: null, label: "Achat marchandises", sort_order: 0 },
      { account_num: "4456", debit: 30000, credit: 0, tier_id: null, label: "TVA déductible 20%", sort_order: 1 },
      { account_num: "401001", debit: 0, credit: 180000, tier_id: null, label: "Crédit fournisseur", sort_order: 2 },
    ]);
    expect(payload).not.toHaveProperty("dms_refs");
  });

  it("carries a chosen company supplier and the attached document", () => {
    const edited = { ...editedFromResult(result), tierId: "uuid-1" };
    const payload = buildImageEntryPayload(result, edited, [tier("uuid-1")], "7");
    expect(payload.lines.map((line) => line.tier_id)).toEqual([null, null, "uuid-1"]);
    expect(payload.dms_ref_id).toBe("7");
  });

  it.each([
    ["VAT 25 000", [15000000, 2500000, 18000000], false],
    ["nothing on the debit", [0, 0, 0], false],
    ["cents that add up", [1000005, 1, 1000006], true],
  ])("%s: balanced %s", (_name, cents, balanced) => {
    expect(entryTotals(result, cents).balanced).toBe(balanced);
  });

  it("amounts leave rounded to the cent", () => {
    const edited = { ...editedFromResult(result), cents: [15000001, 3000000, 18000001] };
    expect(buildImageEntryPayload(result, edited, [], null).lines.map((l) => l.debit + l.credit)).toEqual([150000.01, 30000, 180000.01]);
  });
});

describe("correspondent choices", () => {
  const result = sampleResult();

  it("offers the company's active suppliers of the type, else the result's supplier alone", () => {
    const tiers = [tier("a"), tier("b", { is_active: false }), tier("c", { tier_type_id: "tt-001" })];
    expect(correspondentChoices(tiers, result).map((t) => t.id)).toEqual(["a"]);
    expect(correspondentChoices([], result).map((t) => t.id)).toEqual(["t-010"]);
    expect(chosenCorrespondent([tier("a")], "zz", result).id).toBe("t-010");
  });

  it("searches name and reference, ignoring case", () => {
    const choices = [tier("abc", { name: "Oran Emballages" }), tier("xyz", { ref_code: "F-9", name: "Sétif Pièces" })];
    expect(searchCorrespondents(choices, "ORAN").map((t) => t.id)).toEqual(["abc"]);
    expect(searchCorrespondents(choices, "f-9").map((t) => t.id)).toEqual(["xyz"]);
  });

  it.each([
    [0.85, "#15803d"],
    [0.84, "#b45309"],
    [0.65, "#b45309"],
    [0.64, "#dc2626"],
  ])("confidence %f is %s", (confidence, colour) => {
    expect(confidenceLook(confidence).color).toBe(colour);
  });
});

describe("the built-in analysis", () => {
  it("answers the sample after its delay, with the given document's id and name", async () => {
    vi.useFakeTimers();
    try {
      const metadata = builtInAnalysis.fetchDocumentMetadata("9", "Facture FAC-2026-0142.pdf");
      const result = builtInAnalysis.runDocumentAnalysis("9");
      let done = false;
      void result.then(() => (done = true));
      await vi.advanceTimersByTimeAsync(ANALYSIS_DELAY_MS - 1);
      expect(done).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      expect((await result).amounts).toEqual({ ht: 150000, tva: 30000, ttc: 180000, tva_rate: 20 });
      expect(await metadata).toMatchObject({ doc_id: "9", file_name: "Facture FAC-2026-0142.pdf", invoice_number: "FAC-2026-0142" });
    } finally {
      vi.useRealTimers();
    }
  });
});
