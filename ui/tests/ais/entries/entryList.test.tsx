import { fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router-dom";
import "../../../src/shell/i18n";
import { EntryList } from "../../../src/modules/ais/entries/list/EntryList";
import type { EntryListProps } from "../../../src/modules/ais/entries/list/EntryList";
import { changeFilters, filtersAfterStore, NO_FILTERS } from "../../../src/modules/ais/entries/list/listQuery";
import { DATE_PRESETS, exportRows, matchingPreset, menuEdge, resolveAuthor } from "../../../src/modules/ais/entries/list/listRules";
import { figureColumnWidth } from "../../../src/modules/ais/shared/figureWidth";
import type { Entry } from "../../../src/modules/ais/entries/types";

const entry = (extra: Partial<Entry> = {}): Entry => ({
  id: "7",
  date: "2026-03-10",
  label: "Prestation",
  ref_code: "FA-1",
  entry_type: "vat_sell",
  created_by: null,
  total_debit: 119,
  total_credit: 119,
  lines: [
    { id: "a", account_num: "411", account_name: "Clients", tier_name: "Hôtel", label: null, debit: 119, credit: 0 },
    { id: "b", account_num: "512", account_name: "Banque", tier_name: null, label: "", debit: 0, credit: 119 },
  ],
  ...extra,
});

describe("period presets on the local calendar", () => {
  const savedTz = process.env.TZ;
  afterEach(() => {
    process.env.TZ = savedTz;
  });

  it.each([
    ["Africa/Algiers", "2026-03-15T10:00:00Z", { week: ["2026-03-15", "2026-03-15"], month: ["2026-03-01", "2026-03-15"], year: ["2026-01-01", "2026-03-15"] }],
    ["Africa/Algiers", "2026-03-31T23:30:00Z", { week: ["2026-03-29", "2026-04-01"], month: ["2026-04-01", "2026-04-01"], year: ["2026-01-01", "2026-04-01"] }],
  ])("in %s at %s", (tz, instant, expected) => {
    process.env.TZ = tz;
    const now = new Date(instant);
    for (const preset of DATE_PRESETS) {
      const [from, to] = expected[preset.id];
      expect(preset.range(now)).toEqual({ from, to });
    }
    expect(matchingPreset(expected.month[0]!, expected.month[1]!, now)).toBe("month");
    expect(matchingPreset("2026-03-02", "2026-03-15", now)).toBeNull();
  });
});

describe("the edge a toolbar menu is pinned to", () => {
  const list = { left: 200, right: 860 };
  it.each([
    ["the button at the toolbar's end opens back over it", { left: 820, right: 860 }, list, "right"],
    ["a button wrapped to the start opens towards the list", { left: 224, right: 264 }, list, "left"],
    ["exactly enough room on the left stays on the right", { left: 380, right: 420 }, list, "right"],
    ["no room either way stays on the right", { left: 224, right: 264 }, { left: 200, right: 400 }, "right"],
  ] as const)("%s", (_, button, bounds, edge) => {
    expect(menuEdge(button, bounds)).toBe(edge);
  });
});

it("exports an entry row and one indented row per line", () => {
  expect(exportRows([entry()])).toEqual([
    { Date: "2026-03-10", Type: "vat_sell", "Réf.": "FA-1", Libellé: "Prestation", Compte: "", Débit: 119, Crédit: 119 },
    { Date: "", Type: "", "Réf.": "", Libellé: "    Clients", Compte: "411", Débit: 119, Crédit: 0 },
    { Date: "", Type: "", "Réf.": "", Libellé: "    Banque", Compte: "512", Débit: 0, Crédit: 119 },
  ]);
});

describe("the author", () => {
  const members = [{ user_id: "2", username: "Amina Haddad", email: "comptable@vesk.dz", role_name: "accountant" }];
  const me = { id: "3", username: "Yacine", email: "lecteur@vesk.dz" };
  it.each([
    ["a member", "2", { ok: true as const, members }, { kind: "member", name: "Amina Haddad", role: "accountant" }],
    ["no member matches, the entry is mine", "3", { ok: true as const, members }, { kind: "self", name: "Yacine" }],
    ["refused, the entry is mine", "3", { ok: false as const, message: "Permission denied: members:read" }, { kind: "self" }],
    ["refused, someone else's", "2", { ok: false as const, message: "Permission denied: members:read" }, { kind: "restricted" }],
    ["any other failure", "3", { ok: false as const, message: "HTTP 500" }, { kind: "restricted" }],
  ])("%s", (_name, createdBy, answer, expected) => {
    expect(resolveAuthor(createdBy, answer, me)).toMatchObject(expected);
  });
});

function renderList(props: Partial<EntryListProps> = {}) {
  const handlers = { onSearch: vi.fn(), onFilter: vi.fn(), onFilterFrom: vi.fn(), onFilterTo: vi.fn(), onPageChange: vi.fn(), onRetry: vi.fn() };
  render(
    <MemoryRouter>
      <EntryList entries={[]} search="" filterType="all" filterFrom="" filterTo="" currentPage={1} totalItems={0} isLoading={false} loadError={null} {...handlers} {...props} />
    </MemoryRouter>,
  );
  return handlers;
}

describe("the entry list's failed loads", () => {
  it.each([
    ["a first load fails: the reason and Retry, never the empty state", [], /^Could not load — HTTP 500Retry$/, false],
    ["a refresh fails: the entries stay, with a line over them", [entry()], /^Could not refresh — Retry$/, true],
  ])("%s", (_case, entries, text, rowsKept) => {
    const { onRetry } = renderList({ entries, totalItems: entries.length, loadError: "HTTP 500" });
    const alert = screen.getByRole("alert");
    expect(alert.textContent).toMatch(text);
    expect(screen.queryByText("No entries found")).not.toBeInTheDocument();
    expect(screen.queryAllByText("Prestation").length > 0).toBe(rowsKept);
    fireEvent.click(within(alert).getByRole("button", { name: "Retry" }));
    expect(onRetry).toHaveBeenCalledOnce();
  });
});

describe("the entry list", () => {
  it("with no entries shows the empty state, 0 entries, no pager and no export", () => {
    renderList();
    expect(screen.getByText("No entries found")).toBeInTheDocument();
    expect(screen.getByText("0 entries")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Export" })).toBeDisabled();
    expect(screen.queryByRole("navigation", { name: "Pagination" })).not.toBeInTheDocument();
  });

  it("the filter chip shows the type's id and clears type and dates, not the search", async () => {
    const handlers = renderList({ entries: [entry()], totalItems: 11, currentPage: 2, filterType: "vat_buy", filterFrom: "2026-03-01", search: "x" });
    expect(screen.getByRole("button", { name: "Clear filters" })).toHaveTextContent("vat_buy01/03/2026 → …");
    expect(screen.getByText("11–11 of 11")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Clear filters" }));
    expect(handlers.onFilter).toHaveBeenCalledWith("all");
    expect(handlers.onFilterFrom).toHaveBeenCalledWith("");
    expect(handlers.onFilterTo).toHaveBeenCalledWith("");
    expect(handlers.onSearch).not.toHaveBeenCalled();
  });

  it("opens an entry on its lines; a badge without author or documents opens nothing", async () => {
    renderList({ entries: [entry(), entry({ id: "8", entry_type: "manual", created_by: "2", label: "Salaires" })], totalItems: 2 });
    expect(screen.getAllByText("manual")[0]).toBeInTheDocument();
    await userEvent.click(screen.getByText("Prestation"));
    expect(screen.getByText("Hôtel")).toBeInTheDocument();
    await userEvent.click(screen.getByText("VAT Sell"));
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: /manual/ })).toHaveAttribute("title", "View details");
  });

  it.each(["Card view", "Journal view"])("the %s shows the entry's day as DD/MM/YYYY", async (view) => {
    renderList({ entries: [entry({ date: "2026-03-05" })], totalItems: 1 });
    await userEvent.click(screen.getByRole("button", { name: view }));
    expect(screen.getByText("05/03/2026")).toBeInTheDocument();
    expect(screen.queryByText(/2026-03-05/)).not.toBeInTheDocument();
  });

  it("the detail dialog shows the entry's day as DD/MM/YYYY", async () => {
    renderList({ entries: [entry({ date: "2026-03-05", created_by: "2" })], totalItems: 1 });
    await userEvent.click(screen.getByRole("button", { name: /VAT Sell/ }));
    expect(within(screen.getByRole("dialog")).getByText("05/03/2026")).toBeInTheDocument();
  });
});

describe("a new query", () => {
  const onPage3 = { ...NO_FILTERS, page: 3, search: "timbres" };
  it.each([
    ["a new search", { search: "timbres 2" }, 1],
    ["a cleared search", { search: "" }, 1],
    ["a type", { type: "ai" }, 1],
    ["a start date", { from: "2026-03-01" }, 1],
    ["an end date", { to: "2026-03-31" }, 1],
    ["the same search again", { search: "timbres" }, 3],
    ["another page", { page: 4 }, 4],
  ])("%s asks for page %s", (_name, change, page) => {
    expect(changeFilters(onPage3, change).page).toBe(page);
  });
});

describe("the list once an entry is stored", () => {
  const entry = { label: " Timbres fiscaux ", date: "2026-03-15" };
  it.each([
    ["posted: no search or filter left to hide it", false, NO_FILTERS],
    ["found stored by the earlier try: shown by its label and day", true, { ...NO_FILTERS, search: "Timbres fiscaux", from: "2026-03-15", to: "2026-03-15" }],
  ])("%s", (_name, kept, filters) => {
    expect(filtersAfterStore(entry, kept)).toEqual(filters);
  });
});

describe("figure columns", () => {
  it.each([
    ["no figures", [], 88],
    ["short figures keep the narrowest width", ["119.00"], 88],
    ["13 digits and cents are held whole", ["1,234,567,890,123.45", "119.00"], 20 * 8 + 24],
  ])("%s", (_name, figures, width) => {
    expect(figureColumnWidth(figures)).toBe(width);
  });

  it.each(["Card view", "Journal view"])("the %s sizes its amount columns to the page's widest figure", async (view) => {
    const big = 1234567890123.45;
    renderList({ entries: [entry({ total_debit: big, total_credit: big, lines: [{ id: "a", account_num: "411", debit: big, credit: 0 }, { id: "b", account_num: "512", debit: 0, credit: big }] })], totalItems: 1 });
    await userEvent.click(screen.getByRole("button", { name: view }));
    for (const heading of [screen.getByRole("columnheader", { name: "Debit" }), screen.getByRole("columnheader", { name: "Credit" })]) {
      expect(parseInt(heading.style.width, 10)).toBeGreaterThanOrEqual(figureColumnWidth(["1,234,567,890,123.45"]));
    }
  });
});

describe("exporting the list", () => {
  it("waits while the next page loads: the entries held are the previous query's", () => {
    renderList({ entries: [entry()], totalItems: 1, isLoading: true });
    expect(screen.getByRole("button", { name: "Export" })).toBeDisabled();
  });
});

it("picks the custom range with the program's own date fields, never the web view's", async () => {
  const handlers = renderList({ entries: [entry()], totalItems: 1 });
  await userEvent.click(screen.getByRole("button", { name: "Filter" }));
  await userEvent.click(screen.getByRole("button", { name: "Custom range" }));
  expect(document.querySelector('input[type="date"]')).toBeNull();
  const from = screen.getByRole("group", { name: "From" });
  expect(from.querySelector(".ais-cal")).not.toBeNull();
  await userEvent.click(within(from).getByRole("button", { name: "Date" }));
  await userEvent.keyboard("01032026{Enter}");
  expect(handlers.onFilterFrom).toHaveBeenCalledWith("2026-03-01");
});
