import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { EventPicker } from "../../src/modules/stock/parts/EventPicker";
import SalesPage from "../../src/modules/stock/pages/sales/index";

// Whole screens render in each test: allow for a machine busy with other suites.
vi.setConfig({ testTimeout: 20_000 });

function Harness() {
  const [value, setValue] = useState("e1");
  return <EventPicker value={value} onChange={(type) => setValue(type.id)} />;
}

const button = () => screen.getByRole("button");

describe("event picker", () => {
  it("searches, moves with the arrows and chooses with Enter", () => {
    render(<Harness />);
    fireEvent.click(button());
    const search = screen.getByPlaceholderText("Search event...");
    fireEvent.change(search, { target: { value: "order" } });
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["EVT-EMGEmergency Order", "EVT-PRJProject Order"]);
    fireEvent.keyDown(search, { key: "ArrowDown" });
    fireEvent.keyDown(search, { key: "ArrowDown" });
    fireEvent.keyDown(search, { key: "Enter" });
    expect(screen.queryByPlaceholderText("Search event...")).toBeNull();
    expect(button()).toHaveTextContent("Project Order");
    expect(button()).toHaveFocus();
  });

  it.each([
    ["Escape", true],
    ["Tab", false],
  ])("%s closes without a change (focus back on the button: %s)", (key, focused) => {
    render(<Harness />);
    fireEvent.click(button());
    fireEvent.keyDown(screen.getByPlaceholderText("Search event..."), { key });
    expect(screen.queryByPlaceholderText("Search event...")).toBeNull();
    expect(button()).toHaveTextContent("Standard Receipt");
    expect(button() === document.activeElement).toBe(focused);
  });

  it("closes on a press outside", () => {
    render(<Harness />);
    fireEvent.click(button());
    fireEvent.mouseDown(document.body);
    expect(screen.queryByPlaceholderText("Search event...")).toBeNull();
  });
});

describe("sale list", () => {
  it("shows an open sale's lines with their discount and net amount", () => {
    render(<SalesPage />);
    fireEvent.click(screen.getByText("VTE-2026-003"));
    const line = screen.getByText("↑ OUT").closest("tr")!;
    expect(line).toHaveTextContent("(-10%)");
    expect(line).toHaveTextContent("123,120.00");
  });
});
