import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { StockMovementsScreen } from "../../src/modules/stock/screens/StockMovementsScreen";

// Whole screens render in each test: allow for a machine busy with other suites.
vi.setConfig({ testTimeout: 20_000 });

describe("stock movements page", () => {
  it("shows the months newest first with counts, and the article name for an empty note", () => {
    render(<StockMovementsScreen />);
    const headings = screen.getAllByRole("heading", { level: 3 }).map((h) => h.textContent);
    expect(headings).toEqual([
      "May 2026 1 movements",
      "Apr 2026 2 movements",
      "Mar 2026 3 movements",
      "Feb 2026 3 movements",
      "Jan 2026 2 movements",
    ]);
    expect(screen.getByText("↓ Receipt: 5")).toBeInTheDocument();
    expect(screen.getByText("VTE-2026-002").closest("tr")).toHaveTextContent("12/03VTE-2026-002Aluminium en feuille-80820");
  });

  it.each([
    ["2", "—", "↑ Sale: 1"],
    ["3", "No movements found", "↑ Sale: 0"],
  ])("for article %s shows %j", (id, text, badge) => {
    render(<StockMovementsScreen />);
    fireEvent.change(screen.getByRole("combobox"), { target: { value: id } });
    expect(screen.getByText(text)).toBeInTheDocument();
    expect(screen.getByText(badge)).toBeInTheDocument();
  });
});
