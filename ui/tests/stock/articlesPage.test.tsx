import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import "../../src/shell/i18n";
import { ArticlesScreen } from "../../src/modules/stock/screens/ArticlesScreen";
import { StockBalanceScreen } from "../../src/modules/stock/screens/StockBalanceScreen";
import { formatStockNumber } from "../../src/modules/stock/rules/formatStockNumber";

// Whole screens render in each test: allow for a machine busy with other suites.
vi.setConfig({ testTimeout: 20_000 });

afterEach(() => vi.useRealTimers());

const row = (code: string) => screen.getByText(code).closest("tr")!;
const type = (placeholder: string, value: string) =>
  fireEvent.change(screen.getByPlaceholderText(placeholder), { target: { value } });
const click = (name: string) => fireEvent.click(screen.getByRole("button", { name }));
const fieldOf = (label: string) => screen.getByText(label).closest("label")!.querySelector("input")!;

describe("articles page", () => {
  it("creates an article after showing every error, and toasts it", () => {
    render(<ArticlesScreen />);
    click("New Article");
    type("MP-001", "MP-001");
    click("Create Article");
    expect(screen.getByText("Article Code — Code already exists")).toBeInTheDocument();
    expect(screen.getByText("Article Name — Name required")).toBeInTheDocument();
    expect(screen.getByText("Unit Price (DA) — Valid price required")).toBeInTheDocument();
    type("MP-001", "mp-001");
    expect(screen.getByText("Article Code")).toBeInTheDocument();
    type("Acier inoxydable", "Tôle");
    type("0.00", "-5");
    type("0", "30");
    click("Create Article");
    // Sample records: the change is the page's only, and the toast says nothing was stored.
    expect(screen.getByRole("status")).toHaveTextContent(/^Article mp-001 created on this page only: nothing was stored/);
    const created = row("mp-001");
    expect(within(created).getByText("5")).toBeInTheDocument();
    expect(within(created).getByText("30")).toHaveStyle({ color: "#059669" });
    fireEvent.click(created);
    expect(screen.getByText("30 kg")).toHaveStyle({ color: "#dc2626" });
  });

  it("saves an unreadable price as — and deletes after confirming", () => {
    render(<ArticlesScreen />);
    fireEvent.click(row("EM-001"));
    fireEvent.change(fieldOf("Unit Price (DA)"), { target: { value: "abc" } });
    click("Save Changes");
    expect(screen.getByRole("status")).toHaveTextContent("Article updated");
    expect(within(row("EM-001")).getByText("—")).toBeInTheDocument();
    expect(screen.getByText("Emballages")).toBeInTheDocument();
    fireEvent.click(row("EM-001"));
    click("Delete");
    click("No");
    click("Delete");
    expect(screen.getByText("Confirm delete?")).toBeInTheDocument();
    click("Yes");
    expect(screen.getByRole("status")).toHaveTextContent("Article deleted");
    expect(screen.queryByText("EM-001")).toBeNull();
    expect(screen.queryByText("Emballages")).toBeNull();
  });

  it("keeps search and filter while a detail is open, collapses groups", () => {
    render(<ArticlesScreen />);
    click("2");
    expect(screen.getAllByRole("row")).toHaveLength(1 + 1 + 3);
    click("2");
    type("Search articles...", "mp-0");
    fireEvent.click(row("MP-002"));
    click("Back");
    expect(screen.getByPlaceholderText("Search articles...")).toHaveValue("mp-0");
    fireEvent.click(screen.getByText("Matières Premières"));
    expect(screen.queryByText("MP-001")).toBeNull();
    type("Search articles...", "nothing at all");
    expect(screen.getByText("No articles found")).toBeInTheDocument();
  });

  it("shows each toast for its full time, a newer one replacing the older", () => {
    vi.useFakeTimers();
    render(<ArticlesScreen />);
    fireEvent.click(row("MP-001"));
    click("Save Changes");
    act(() => vi.advanceTimersByTime(2000));
    fireEvent.click(row("MP-002"));
    click("Save Changes");
    act(() => vi.advanceTimersByTime(4800));
    expect(screen.getByRole("status")).toHaveTextContent("Article updated");
    act(() => vi.advanceTimersByTime(200));
    expect(screen.queryByRole("status")).toBeNull();
  });
});

describe("stock balance", () => {
  it("shows the subtotals and the grand total, and no total row without data", () => {
    render(<StockBalanceScreen />);
        // The group separator is a narrow space, which the text matchers would fold: compare raw text.
    const text = (label: string) => screen.getByText(label).closest("tr")!.textContent;
    expect(text("Matières Premières — Subtotal")).toContain(formatStockNumber(3488500));
    expect(text("Grand Total")).toContain(`${formatStockNumber(6852100)} DA`);
    expect(document.querySelector(".stk-total-badge")!.textContent).toBe(`${formatStockNumber(6852100)} DA total`);
    expect(within(row("PF-003")).getByText("8")).toHaveStyle({ color: "#dc2626" });
    type("Search...", "zzz");
    expect(screen.getByText("No data")).toBeInTheDocument();
    expect(screen.queryByText("Grand Total")).toBeNull();
    expect(screen.getByText("— DA total")).toBeInTheDocument();
  });
});
