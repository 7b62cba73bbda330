import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { i18n } from "../../src/shell/i18n";
import ReceiptsPage from "../../src/modules/stock/pages/receipts/index";
import SalesPage from "../../src/modules/stock/pages/sales/index";
import { SaleLineCell } from "../../src/modules/stock/parts/SaleLineCell";
import { StockDatePicker } from "../../src/modules/stock/parts/StockDatePicker";
import { SupplierPicker } from "../../src/modules/stock/parts/SupplierPicker";
import { ReceiptForm } from "../../src/modules/stock/screens/ReceiptForm";
import { emptySaleLine } from "../../src/modules/stock/rules/formLines";
import { sampleSuppliers } from "../../src/modules/stock/data/sampleSuppliers";

// Whole screens render in each test: allow for a machine busy with other suites.
vi.setConfig({ testTimeout: 20_000 });

afterEach(() => {
  vi.useRealTimers();
});

const byLabel = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const typeIn = (label: string, value: string) => fireEvent.change(byLabel(label), { target: { value } });
const commitCode = (n: number, code: string) => {
  typeIn(`Code ${n}`, code);
  fireEvent.blur(byLabel(`Code ${n}`));
};
const saveButton = (name: string) => screen.getByRole("button", { name });

describe("receipt form", () => {
  it("fills lines from codes in any case, reads prices and hands the draft over", () => {
    const onSave = vi.fn();
    render(<ReceiptForm onSave={onSave} onCancel={() => {}} />);
    expect(saveButton("Save Receipt")).toBeDisabled();
    expect(byLabel("Qty 1")).toHaveAttribute("readonly");
    commitCode(1, "mp-001");
    expect(byLabel("Code 1")).toHaveValue("MP-001");
    const fixed = byLabel("Price 1");
    expect(fixed).toHaveAttribute("readonly");
    expect(fixed).toHaveAttribute("title", `Fixed: ${(2850).toLocaleString()} DA`);
    commitCode(2, "zz-404");
    expect(byLabel("Code 2")).toHaveValue("zz-404");
    expect(byLabel("Price 2")).toHaveValue("");
    typeIn("Qty 1", "1,5");
    typeIn("Qty 1", "1,5a");
    expect(byLabel("Qty 1")).toHaveValue("1,5");
    expect(byLabel("Total 1")).toHaveValue("4,275.00");
    expect(saveButton("Save Receipt")).toBeDisabled();
    fireEvent.change(screen.getByPlaceholderText("BON-2026-… or CapsLock"), { target: { value: "  BON-X " } });
    fireEvent.click(saveButton("Save Receipt"));
    expect(onSave.mock.calls[0][0]).toMatchObject({
      reference: "BON-X",
      lines: [{ article_code: "MP-001", qty: 1.5, unit_price: 2850 }],
      total_qty: 1.5,
      total_amount: 4275,
    });
  });

  it("turns a changed negotiable price amber and resets it on CapsLock", () => {
    render(<ReceiptForm onSave={() => {}} onCancel={() => {}} />);
    commitCode(1, "MP-002");
    const price = byLabel("Price 1");
    expect(price).toHaveAttribute("title", "Negotiable — CapsLock to reset");
    typeIn("Price 1", "1100");
    expect(byLabel("Price 1")).toHaveClass("stk-changed");
    fireEvent.keyDown(byLabel("Price 1"), { key: "CapsLock" });
    expect(byLabel("Price 1")).toHaveValue("1200");
    expect(byLabel("Price 1")).not.toHaveClass("stk-changed");
  });

  it("totals TVA and a discount, toggled by CapsLock, and fills the reference", () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 2, 15, 14, 30));
    render(<ReceiptForm onSave={() => {}} onCancel={() => {}} />);
    commitCode(1, "mp-002");
    typeIn("Qty 1", "10");
    typeIn("Price 1", "100");
    fireEvent.click(screen.getByRole("checkbox", { name: "TVA" }));
    fireEvent.click(screen.getByRole("checkbox", { name: "Discount" }));
    typeIn("Discount value", "10");
    const total = () => screen.getByText("Total", { selector: ".stk-grand-total" }).textContent;
    expect(total()).toBe("Total 1,090.00 DA");
    expect(screen.getByText("+ 190.00 DA")).toBeInTheDocument();
    fireEvent.keyDown(byLabel("Discount value"), { key: "CapsLock" });
    expect(total()).toBe("Total 1,180.00 DA");
    const reference = screen.getByPlaceholderText("BON-2026-… or CapsLock");
    fireEvent.keyDown(reference, { key: "CapsLock" });
    expect(reference).toHaveValue("BON-20260315-MP002-1430");
  });
});

describe("supplier picker", () => {
  function Harness({ initial }: { initial: string | null }) {
    return <SupplierPicker value={initial} onChange={onChange} />;
  }
  const onChange = vi.fn();
  afterEach(() => onChange.mockReset());

  it.each([
    ["a code in any case", "sup-004", sampleSuppliers[3]],
    ["a name", sampleSuppliers[1].name.toLowerCase(), sampleSuppliers[1]],
  ])("takes %s on leaving after the delay", (_name, text, expected) => {
    vi.useFakeTimers();
    render(<Harness initial={null} />);
    const field = byLabel("Supplier");
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: text } });
    fireEvent.blur(field);
    expect(onChange).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(150));
    expect(onChange).toHaveBeenCalledWith(expected);
  });

  it("drops an unknown text and takes the highlighted match with the arrows and Enter", () => {
    vi.useFakeTimers();
    render(<Harness initial={null} />);
    const field = byLabel("Supplier");
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: "nobody" } });
    expect(screen.getByText("No suppliers found")).toBeInTheDocument();
    fireEvent.blur(field);
    act(() => vi.advanceTimersByTime(150));
    expect(onChange).not.toHaveBeenCalled();
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: "sup-00" } });
    for (let i = 0; i < 12; i++) fireEvent.keyDown(field, { key: "ArrowDown" });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(onChange).toHaveBeenCalledWith(sampleSuppliers[7]);
  });

  it("clears the supplier when its text is emptied, keeps it when untouched", () => {
    vi.useFakeTimers();
    render(<Harness initial="s2" />);
    fireEvent.click(screen.getByRole("button", { name: `${sampleSuppliers[1].name} ✓` }));
    fireEvent.blur(byLabel("Supplier"));
    act(() => vi.advanceTimersByTime(150));
    expect(onChange).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: `${sampleSuppliers[1].name} ✓` }));
    typeIn("Supplier", "x");
    typeIn("Supplier", "");
    fireEvent.blur(byLabel("Supplier"));
    act(() => vi.advanceTimersByTime(150));
    expect(onChange).toHaveBeenCalledWith(null);
  });
});

describe("receipts page", () => {
  it("saves a receipt first in the list, filters by status and pages", () => {
    render(<ReceiptsPage />);
    expect(screen.getByText("8 receipts")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Draft" }));
    expect(screen.getByText("2 receipts")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "All" }));
    fireEvent.click(screen.getByRole("button", { name: "New Receipt" }));
    commitCode(1, "EM-001");
    typeIn("Qty 1", "2");
    fireEvent.change(screen.getByPlaceholderText("BON-2026-… or CapsLock"), { target: { value: "BON-NEW" } });
    expect(screen.getByRole("note")).toHaveTextContent("Sample data: this page shows built-in examples");
    fireEvent.click(saveButton("Save Receipt"));
    expect(screen.getByText("9 receipts")).toBeInTheDocument();
    expect(screen.getByRole("status")).toHaveTextContent(/^Receipt BON-NEW added on this page only: nothing was stored/);
    const first = screen.getAllByRole("row")[1];
    expect(within(first).getByText("BON-NEW")).toBeInTheDocument();
    expect(first).toHaveTextContent("170.00");
    fireEvent.click(screen.getByRole("button", { name: "Ledger view" }));
    expect(screen.getAllByText("+2").length).toBeGreaterThan(0);
  });

  it.each(["Card view", "Ledger view"])("the %s shows a receipt's day as DD/MM/YYYY", (view) => {
    render(<ReceiptsPage />);
    fireEvent.click(screen.getByRole("button", { name: view }));
    const row = screen.getByText("BON-2026-005").closest("tr")!;
    expect(row).toHaveTextContent("05/03/2026");
    expect(screen.queryByText("2026-03-05")).not.toBeInTheDocument();
  });
});

describe("sales", () => {
  it("sells PF-001 at 5400 and nets the discount while the indicator does not", () => {
    render(<SalesPage />);
    expect(screen.getByText("7 sales")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "New Sale" }));
    fireEvent.change(screen.getByLabelText("Article 1"), { target: { value: "4" } });
    expect(byLabel("Sale price 1")).toHaveValue("5400");
    typeIn("Qty 1", "2");
    typeIn("Discount 1", "10");
    expect(byLabel("Total 1")).toHaveValue("9,720.00");
    expect(screen.getByLabelText("Stock indicator")).toHaveTextContent("Amount 10,800.00");
    fireEvent.change(screen.getByPlaceholderText("VTE-2026-..."), { target: { value: "VTE-NEW" } });
    fireEvent.click(saveButton("Save Sale"));
    expect(screen.getByText("8 sales")).toBeInTheDocument();
    expect(screen.getByText("VTE-NEW").closest("tr")).toHaveTextContent("9,720.00");
  });

  it("draws the six columns of a sale line", () => {
    const line = { ...emptySaleLine(), article_id: "4", unit: "pcs", qty: "2", sale_price: "0,65", discount: "5" };
    const cells = [0, 1, 2, 3, 4, 5] as const;
    render(
      <table>
        <tbody>
          <tr>
            {cells.map((column) => (
              <td key={column}>
                <SaleLineCell line={line} index={0} column={column} onUpdate={() => {}} />
              </td>
            ))}
          </tr>
        </tbody>
      </table>,
    );
    expect([byLabel("Article 1"), byLabel("Qty 1"), byLabel("Unit 1"), byLabel("Sale price 1"), byLabel("Discount 1"), byLabel("Total 1")].map((e) => e.value)).toEqual(
      ["4", "2", "pcs", "0,65", "5", "1.24"],
    );
  });
});

describe("stock date picker", () => {
  afterEach(async () => {
    await act(() => i18n.changeLanguage("en"));
  });

  it.each(["fr", "ar"])("keeps its English texts with the UI in %s", async (language) => {
    await act(() => i18n.changeLanguage(language));
    render(<StockDatePicker value="" onChange={() => {}} />);
    expect(screen.getByText("Date")).toBeInTheDocument();
    expect(screen.getByText("Select date")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Date" }));
    fireEvent.keyDown(screen.getByRole("textbox", { name: "Date" }), { key: "1" });
    expect(screen.getAllByText("7 digits remaining").length).toBeGreaterThan(0);
    fireEvent.click(screen.getAllByRole("button", { name: "Select date" })[0]);
    expect(screen.getByRole("button", { name: "Today" })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Close" })).toBeInTheDocument();
    expect(screen.getByText(/^(January|February|March|April|May|June|July|August|September|October|November|December) \d{4}$/)).toBeInTheDocument();
  });
});
