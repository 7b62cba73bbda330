// Every reader of server amounts, given a figure it cannot read exactly, fails the load; given
// null or nothing it reads 0; decimal texts and numbers it reads to the centime.
import { UNREADABLE_ANSWER, UnreadableAnswer } from "../../src/kit/answerShape";
import { readEntry, readEntryPage } from "../../src/modules/ais/entries/entriesApi";
import { readTierLedgerDetail, readTierLedgerSummary } from "../../src/modules/ais/statements/state/tierLedger.store";
import { readStatement } from "../../src/modules/ais/statements/report/statementsApi";
import { readAccountLedger, readTierBalances, readTierLedger } from "../../src/modules/ais/stores/answers";
import { readTrialBalance } from "../../src/modules/ais/stores/trialBalanceAnswer";

const ABSENT = Symbol("absent");
const put = (row: Record<string, unknown>, field: string, value: unknown) => (value === ABSENT ? row : { ...row, [field]: value });
const line = (value: unknown) => put({ account_num: "101", debit: 0 }, "credit", value);
const movement = (value: unknown) => put({ date: "2026-03-01", entry_id: "e1", account_num: "411", debit: 0 }, "credit", value);
const entry = (value: unknown) => ({ id: 1, date: "2026-03-01", label: "Achat", lines: [line(value)], total_debit: 0 });

/** Each reader, given an answer whose one amount is `value`, and where that amount lands. */
const READERS: [string, (value: unknown) => unknown][] = [
  ["trial balance", (value) => readTrialBalance({ accounts: [put({ account_num: "101", total_debit: 0 }, "total_credit", value)] }).accounts[0]!.total_credit],
  ["trial balance sums", (value) => readTrialBalance([put({ account_num: "101" }, "solde_debit", value)]).totals.solde_debit],
  ["journal list line", (value) => readEntryPage({ data: [entry(value)] }).data[0]!.lines[0]!.credit],
  ["journal list total", (value) => readEntryPage({ data: [put(entry(0), "total_credit", value)] }).data[0]!.total_credit],
  ["entry detail", (value) => readEntry(entry(value)).lines[0]!.credit],
  ["account ledger movement", (value) => readAccountLedger({ account_num: "101", movements: [{ ...movement(value), running_balance: 0 }] })!.movements[0]!.credit],
  ["account ledger closing balance", (value) => readAccountLedger(put({ account_num: "101", movements: [] }, "closing_balance", value))!.closing_balance],
  ["third-party ledger", (value) => readTierLedger([movement(value)])[0]!.credit],
  ["third-party balances", (value) => readTierBalances([put({ tier_id: "t", ref_code: "001", name: "Alpha" }, "solde_credit", value)])[0]!.solde_credit],
  ["statements third-party balances", (value) => readTierLedgerSummary([put({ tier_id: "t", ref_code: "001", name: "Alpha" }, "total_debit", value)])[0]!.total_debit],
  ["statements third-party movements", (value) => readTierLedgerDetail({ tier_id: "t", movements: [movement(value)] }).movements[0]!.credit],
  ["G50", (value) => (readStatement({ id: "s", report_type: "G50", data: [put({ cls: 6, label: "Charges", debit: 0 }, "credit", value)] }).data as { credit: number }[])[0]!.credit],
  ["income statement", (value) => (readStatement({ id: "s", report_type: "TCR", data: [{ section: "A", rows: [put({ num: "70" }, "montant_n", value)] }] }).data as { rows: { montant_n: number }[] }[])[0]!.rows[0]!.montant_n],
];

const UNREADABLE: unknown[] = ["NaN", "12,5", "", "1 234.50", "-0.125", 0.125, "1.005", JSON.parse("1e400"), Number.NaN, 123456789012345.67, true, { value: 1 }];
const READABLE: [unknown, number][] = [
  [null, 0],
  [ABSENT, 0],
  ["12.50", 12.5],
  [1125.05, 1125.05],
  ["12.5", 12.5],
  [12.5, 12.5],
  [1234.56, 1234.56],
  ["-0.10", -0.1],
  [9999999999999.99, 9999999999999.99],
  // A total of thirteen-digit lines.
  [11111111101111.1, 11111111101111.1],
];

describe.each(READERS)("the %s reader", (_name, read) => {
  it.each(UNREADABLE.map((value) => [value]))("fails the load on %j, never 0 or NaN", (value) => {
    expect(() => read(value)).toThrow(UnreadableAnswer);
    expect(() => read(value)).toThrow(UNREADABLE_ANSWER);
  });

  it.each(READABLE)("reads %j as %s", (value, amount) => {
    expect(read(value)).toBe(amount);
  });
});
