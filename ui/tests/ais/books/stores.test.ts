import { createStore } from "jotai";
import { currentCompanyIdAtom } from "../../../src/shell/session";
import {
  accountLedgerAtom,
  accountLedgerErrorAtom,
  accountLedgerLoadingAtom,
  accountsAtom,
  accountsErrorAtom,
  accountsLoadingAtom,
  booksCells,
  closeFiscalYearAtom,
  createAccountAtom,
  createFiscalYearAtom,
  fiscalYearsAtom,
  fiscalYearsErrorAtom,
  fiscalYearUnsureCloseAtom,
  loadFiscalYearsAtom,
  tiersAtom,
  tiersErrorAtom,
  loadAccountLedgerAtom,
  loadAccountsAtom,
  loadReportsTrialBalanceAtom,
  reportsErrorAtom,
  loadTiersAtom,
  loadTierTypesAtom,
  readTrialBalance,
  reportsLoadingAtom,
  reportsTrialBalanceAtom,
  tierTypesAtom,
  tierTypesErrorAtom,
  updateAccountAtom,
  type Account,
  type AccountLedger,
} from "../../../src/modules/ais/stores";
import {
  booksViewCells,
  loadTierBalancesAtom,
  loadTierLedgerAtom,
  resetBooksStateAtom,
  tierBalancesAtom,
  tierBalancesErrorAtom,
  tierLedgerLoadingAtom,
  tierLedgersAtom,
} from "../../../src/modules/ais/books/state";
import { ApiError, REQUEST_TIMEOUT_MS, RequestFailure } from "../../../src/shell/api";
import { calls, lastCall } from "./fakeApi";

vi.mock("../../../src/shell/api", async (importOriginal) => ({ ...(await importOriginal<object>()), apiFetch: (await import("./fakeApi")).fakeApiFetch }));

const account = (num: string, name = `Compte ${num}`): Account => ({ num, name, name_ar: null, name_en: null, tier_types: null });
const ledger = (num: string): AccountLedger => ({
  account_num: num,
  account_name: "x",
  opening_balance: 0,
  total_debit: 0,
  total_credit: 0,
  closing_balance: 0,
  movement_count: 0,
  movements: [],
});

const balanceRow = (tier_id: string) => ({ tier_id, ref_code: "001", name: `Tiers ${tier_id}`, tier_type_id: "1", account_num: null, total_debit: 0, total_credit: 0, solde_debit: 0, solde_credit: 0 });
const movement = (entry_id: string) => ({ date: "2026-01-05", entry_id, account_num: "411001", debit: 1, credit: 0 });

let store: ReturnType<typeof createStore>;

beforeEach(() => {
  calls.length = 0;
  store = createStore();
  store.set(resetBooksStateAtom);
  store.set(currentCompanyIdAtom, "c1");
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

afterEach(() => vi.restoreAllMocks());

describe("request paths", () => {
  it.each<[string, () => unknown, string, string | undefined]>([
    ["accounts", () => store.set(loadAccountsAtom, "c1"), "/companies/c1/accounts", undefined],
    ["tier types", () => store.set(loadTierTypesAtom, "c1"), "/companies/c1/tier-types", undefined],
    ["tiers without parameters", () => store.set(loadTiersAtom, { companyId: "c1" }), "/companies/c1/tiers", undefined],
    [
      "tiers with a null parameter dropped",
      () => store.set(loadTiersAtom, { companyId: "c1", params: { tier_type_id: null, q: "a b" } }),
      "/companies/c1/tiers?q=a%20b",
      undefined,
    ],
    [
      "balances of a type",
      () => store.set(loadTierBalancesAtom, { companyId: "c1", params: { tier_type_id: "t/1" } }),
      "/companies/c1/tiers-balance?tier_type_id=t%2F1",
      undefined,
    ],
    [
      "ledger without dates has no question mark",
      () => store.set(loadAccountLedgerAtom, { companyId: "c1", accountNum: "512" }),
      "/companies/c1/ledger/512",
      undefined,
    ],
    [
      "ledger with only an end date",
      () => store.set(loadAccountLedgerAtom, { companyId: "c1", accountNum: "512", from: "", to: "2025-12-31" }),
      "/companies/c1/ledger/512?to=2025-12-31",
      undefined,
    ],
    [
      "ledger of a number that is no path segment",
      () => store.set(loadAccountLedgerAtom, { companyId: "c1", accountNum: "../5?x" }),
      "/companies/c1/ledger/..%2F5%3Fx",
      undefined,
    ],
    ["trial balance always ends in ?", () => store.set(loadReportsTrialBalanceAtom, { companyId: "c1" }), "/companies/c1/trial-balance?", undefined],
    [
      "dated trial balance",
      () => store.set(loadReportsTrialBalanceAtom, { companyId: "c1", query: { from: "2025-01-01", date: "2025-12-31", aggregates: true } }),
      "/companies/c1/trial-balance?from=2025-01-01&date=2025-12-31&leaf=false",
      undefined,
    ],
    ["closing a year", () => store.set(closeFiscalYearAtom, { companyId: "c1", id: "7 8" }), "/companies/c1/fiscal-years/7%208/close", "POST"],
    [
      "updating an account",
      () => store.set(updateAccountAtom, { companyId: "c1", num: "411", payload: { name: "C", name_ar: null, name_en: null, tier_types: null } }),
      "/companies/c1/accounts/411",
      "PATCH",
    ],
  ])("%s", (_name, start, path, method) => {
    void start();
    expect(lastCall().path).toBe(path);
    expect(lastCall().init?.method).toBe(method);
  });

  it("encodes the company id", () => {
    store.set(currentCompanyIdAtom, "a/b");
    void store.set(loadAccountsAtom, "a/b");
    expect(lastCall().path).toBe("/companies/a%2Fb/accounts");
  });
});

describe("newest request wins", () => {
  it("keeps the newest ledger when an older answer arrives last, and the flag follows the newest", async () => {
    void store.set(loadAccountLedgerAtom, { companyId: "c1", accountNum: "100" });
    void store.set(loadAccountLedgerAtom, { companyId: "c1", accountNum: "101" });
    const [older, newer] = calls;
    await newer!.resolve(ledger("101"));
    expect(store.get(accountLedgerLoadingAtom)).toBe(false);
    await older!.resolve(ledger("100"));
    expect(store.get(accountLedgerAtom)?.account_num).toBe("101");
  });

  it("keeps the flag on while the newest runs, though an older one ended", async () => {
    void store.set(loadAccountsAtom, "c1");
    void store.set(loadAccountsAtom, "c1");
    await calls[0]!.reject(new Error("late"));
    expect(store.get(accountsLoadingAtom)).toBe(true);
    expect(store.get(accountsErrorAtom)).toBeNull();
    await calls[1]!.resolve([account("512")]);
    expect(store.get(accountsLoadingAtom)).toBe(false);
    expect(store.get(accountsAtom).map((a) => a.num)).toEqual(["512"]);
  });

  it("drops a balances answer of the type asked before", async () => {
    void store.set(loadTierBalancesAtom, { companyId: "c1", params: { tier_type_id: "1" } });
    void store.set(loadTierBalancesAtom, { companyId: "c1", params: { tier_type_id: "2" } });
    await calls[1]!.resolve([balanceRow("b")]);
    await calls[0]!.resolve([balanceRow("a")]);
    expect(store.get(tierBalancesAtom)).toEqual([balanceRow("b")]);
  });

  it("writes tier ledgers per third party and keeps the flag while any runs", async () => {
    void store.set(loadTierLedgerAtom, { companyId: "c1", tierId: "t1" });
    void store.set(loadTierLedgerAtom, { companyId: "c1", tierId: "t2" });
    await calls[0]!.resolve([movement("e1")]);
    expect(store.get(tierLedgerLoadingAtom)).toBe(true);
    await calls[1]!.resolve([movement("e2")]);
    expect(store.get(tierLedgerLoadingAtom)).toBe(false);
    expect(Object.keys(store.get(tierLedgersAtom))).toEqual(["t1", "t2"]);
  });
});

describe("company change", () => {
  it("drops answers asked for the previous company and resets every cell", async () => {
    const cells = [...booksCells, ...booksViewCells];
    const initial = cells.map((cell) => store.get(cell.atom));
    void store.set(loadAccountsAtom, "c1");
    void store.set(loadReportsTrialBalanceAtom, { companyId: "c1" });
    void store.set(loadTierLedgerAtom, { companyId: "c1", tierId: "t1" });
    store.set(tierTypesErrorAtom, "old failure");
    store.set(currentCompanyIdAtom, "c2");
    store.set(resetBooksStateAtom);
    for (const call of [...calls]) await call.resolve([account("101")]);
    expect(cells.map((cell) => store.get(cell.atom))).toEqual(initial);
  });

  it("drops a late answer even when the user is back on the same company", async () => {
    void store.set(loadAccountsAtom, "c1");
    store.set(resetBooksStateAtom);
    await calls[0]!.resolve([account("999")]);
    expect(store.get(accountsAtom)).toEqual([]);
    expect(store.get(accountsLoadingAtom)).toBe(false);
  });

  it("does not append a created account to another company's chart", async () => {
    const created = store.set(createAccountAtom, { companyId: "c1", payload: { num: "4011", name: "F", name_ar: null, name_en: null, tier_types: null } });
    store.set(currentCompanyIdAtom, "c2");
    await lastCall().resolve(account("4011"));
    await expect(created).resolves.toMatchObject({ num: "4011" });
    expect(store.get(accountsAtom)).toEqual([]);
  });
});

describe("answers of the wrong shape", () => {
  // Each reader with a good answer to hold first, then its cells after an answer that cannot be read.
  const readers: [string, () => unknown, unknown, () => unknown, () => unknown][] = [
    ["accounts", () => store.set(loadAccountsAtom, "c1"), [account("101")], () => store.get(accountsAtom), () => store.get(accountsErrorAtom)],
    ["tier types", () => store.set(loadTierTypesAtom, "c1"), [{ id: "1", code: "CLT" }], () => store.get(tierTypesAtom), () => store.get(tierTypesErrorAtom)],
    ["tiers", () => store.set(loadTiersAtom, { companyId: "c1" }), [{ id: "t", ref_code: "001", name: "A", tier_type_id: "1", is_active: true }], () => store.get(tiersAtom), () => store.get(tiersErrorAtom)],
    ["ledger", () => store.set(loadAccountLedgerAtom, { companyId: "c1", accountNum: "512" }), ledger("512"), () => store.get(accountLedgerAtom), () => store.get(accountLedgerErrorAtom)],
    ["fiscal years", () => store.set(loadFiscalYearsAtom, "c1"), [{ id: "1", year: 2026, start_date: "2026-01-01", end_date: "2026-12-31", status: "open", closed_at: null }], () => store.get(fiscalYearsAtom), () => store.get(fiscalYearsErrorAtom)],
    ["balances", () => store.set(loadTierBalancesAtom, { companyId: "c1", params: { tier_type_id: "1" } }), [balanceRow("a")], () => store.get(tierBalancesAtom), () => store.get(tierBalancesErrorAtom)],
  ];
  const odd: [string, unknown][] = [
    ["a list inside a text", { data: "oops" }],
    ["a number", 42],
    ["rows of the wrong type", ["oops"]],
    ["a row missing its key", [{ name: "no key" }]],
  ];
  it.each(readers.flatMap(([name, ...rest]) => odd.map(([shape, answer]) => [`${name}: ${shape}`, ...rest, answer] as const)))(
    "%s fails the load and keeps what was held",
    async (_case, load, good, value, error, answer) => {
      void load();
      await lastCall().resolve(good);
      void load();
      await lastCall().resolve(answer);
      expect(value()).toEqual(good);
      expect(error()).toBe("The server's answer could not be read");
    },
  );
});

describe("failures", () => {
  it("a failed reload keeps the list and records the message", async () => {
    void store.set(loadTierTypesAtom, "c1");
    await lastCall().resolve([{ id: "1", code: "CLT" }]);
    void store.set(loadTierTypesAtom, "c1");
    await lastCall().reject(new Error(""));
    expect(store.get(tierTypesAtom)).toHaveLength(1);
    expect(store.get(tierTypesErrorAtom)).toBe("Erreur");
  });

  it("a failed ledger refresh keeps the ledger shown and its message", async () => {
    void store.set(loadAccountLedgerAtom, { companyId: "c1", accountNum: "512" });
    await lastCall().resolve(ledger("512"));
    void store.set(loadAccountLedgerAtom, { companyId: "c1", accountNum: "512" });
    await lastCall().reject({});
    expect(store.get(accountLedgerAtom)).toEqual(ledger("512"));
    expect(store.get(accountLedgerErrorAtom)).toBe("Failed to load ledger");
  });

  it("an empty ledger answer is no ledger", async () => {
    void store.set(loadAccountLedgerAtom, { companyId: "c1", accountNum: "512" });
    await lastCall().resolve({});
    expect(store.get(accountLedgerAtom)).toBeNull();
  });

  it("balances failure empties the rows and keeps the server's text or the default", async () => {
    void store.set(loadTierBalancesAtom, { companyId: "c1", params: { tier_type_id: "1" } });
    await lastCall().reject(new Error("Type inconnu"));
    expect(store.get(tierBalancesErrorAtom)).toBe("Type inconnu");
    void store.set(loadTierBalancesAtom, { companyId: "c1", params: { tier_type_id: "1" } });
    expect(store.get(tierBalancesErrorAtom)).toBeNull();
    await lastCall().reject(new TypeError(""));
    expect(store.get(tierBalancesErrorAtom)).toBe("Erreur chargement balance");
    expect(store.get(tierBalancesAtom)).toEqual([]);
  });

  it("the trial balance keeps the last good answer, as the one client read it", async () => {
    void store.set(loadReportsTrialBalanceAtom, { companyId: "c1" });
    await lastCall().resolve([{ account_num: "512" }]);
    void store.set(loadReportsTrialBalanceAtom, { companyId: "c1" });
    await lastCall().reject(new Error("down"));
    expect(store.get(reportsTrialBalanceAtom)).toEqual(readTrialBalance([{ account_num: "512" }]));
    expect(store.get(reportsLoadingAtom)).toBe(false);
    // The old figures stay with the failure beside them, until a reload succeeds.
    expect(store.get(reportsErrorAtom)).toBe("down");
    void store.set(loadReportsTrialBalanceAtom, { companyId: "c1" });
    await lastCall().resolve([{ account_num: "530" }]);
    expect(store.get(reportsErrorAtom)).toBeNull();
  });

  it("a failed create passes on and leaves the list", async () => {
    const created = store.set(createFiscalYearAtom, { companyId: "c1", payload: { year: 2026, start_date: "2026-01-01", end_date: "2026-12-31" } });
    const refused = expect(created).rejects.toThrow("Exercice 2026 existe déjà");
    await lastCall().reject(new Error("Exercice 2026 existe déjà"));
    await refused;
    expect(store.get(fiscalYearsAtom)).toEqual([]);
  });
});

describe("list updates", () => {
  it("replaces the row with the requested number even when the answer carries another", async () => {
    store.set(accountsAtom, [account("401"), account("411"), account("512")]);
    void store.set(updateAccountAtom, { companyId: "c1", num: "411", payload: { name: "C", name_ar: null, name_en: null, tier_types: null } });
    await lastCall().resolve(account("4110", "Clients"));
    expect(store.get(accountsAtom).map((a) => a.num)).toEqual(["401", "4110", "512"]);
  });

  it("puts a created year first and a closed one in place", async () => {
    store.set(fiscalYearsAtom, [
      { id: "2", year: 2024, start_date: "", end_date: "", status: "open", closed_at: null },
      { id: "1", year: 2023, start_date: "", end_date: "", status: "open", closed_at: null },
    ]);
    void store.set(createFiscalYearAtom, { companyId: "c1", payload: { year: 2025, start_date: "2025-01-01", end_date: "2025-12-31" } });
    await lastCall().resolve({ id: "3", year: 2025, start_date: "", end_date: "", status: "open", closed_at: null });
    void store.set(closeFiscalYearAtom, { companyId: "c1", id: "2" });
    await lastCall().resolve({ id: "2", year: 2024, start_date: "", end_date: "", status: "closed", closed_at: "2026-01-01T00:00:00Z" });
    expect(store.get(fiscalYearsAtom).map((y) => [y.year, y.status])).toEqual([
      [2025, "open"],
      [2024, "closed"],
      [2023, "open"],
    ]);
  });
});

describe("a close that may have been stored", () => {
  const openYear = { id: "2", year: 2024, start_date: "", end_date: "", status: "open", closed_at: null };
  const listReads = () => calls.filter((call) => call.path.endsWith("/fiscal-years")).length;
  const settle = async (pending: Promise<void>) => {
    await vi.advanceTimersByTimeAsync(0);
    await pending;
  };

  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  // How the close ended, whether it stays unsure, the list reads until its bound has ended, and when it ended.
  it.each([
    ["timed out at its bound", true, 1, REQUEST_TIMEOUT_MS, () => new RequestFailure("timedOut")],
    ["cut off early", true, 2, 1_000, () => new RequestFailure("cutOff")],
    ["refused as already closed", false, 1, 1_000, () => new ApiError("déjà clôturé", 409)],
    ["never sent", false, 0, 1_000, () => new RequestFailure("notSent")],
  ] as const)("%s: unsure %s, %s list reads up to the bound's end", async (_case, unsure, reads, after, failure) => {
    store.set(fiscalYearsAtom, [openYear]);
    const closing = store.set(closeFiscalYearAtom, { companyId: "c1", id: "2" }).catch(() => undefined);
    await vi.advanceTimersByTimeAsync(after);
    await settle(lastCall().reject(failure()));
    await closing;
    expect(store.get(fiscalYearUnsureCloseAtom) !== null).toBe(unsure);
    await vi.advanceTimersByTimeAsync(REQUEST_TIMEOUT_MS);
    expect(listReads()).toBe(reads);
  });

  it("stays through a read that shows the year open and goes with the one that shows it closed", async () => {
    store.set(fiscalYearsAtom, [openYear]);
    const closing = store.set(closeFiscalYearAtom, { companyId: "c1", id: "2" }).catch(() => undefined);
    await settle(lastCall().reject(new RequestFailure("timedOut")));
    await closing;
    await settle(lastCall().resolve([openYear]));
    expect(store.get(fiscalYearUnsureCloseAtom)).toMatchObject({ companyId: "c1", id: "2" });
    void store.set(loadFiscalYearsAtom, "c1");
    await settle(lastCall().resolve([{ ...openYear, status: "closed", closed_at: "2026-03-01T10:00:00Z" }]));
    expect(store.get(fiscalYearUnsureCloseAtom)).toBeNull();
  });
});
