import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ExportButton } from "../../../src/modules/ais/export";

describe("ExportButton", () => {
  it("offers Excel and CSV, calls back with the format and closes", async () => {
    const onExport = vi.fn();
    render(<ExportButton onExport={onExport} />);
    await userEvent.click(screen.getByRole("button", { name: /Export/ }));
    await userEvent.click(screen.getByRole("menuitem", { name: /CSV/ }));
    expect(onExport).toHaveBeenCalledWith("csv");
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("closes on a press outside and does nothing while disabled", async () => {
    const onExport = vi.fn();
    const { rerender } = render(<ExportButton onExport={onExport} />);
    await userEvent.click(screen.getByRole("button", { name: /Export/ }));
    await userEvent.click(document.body);
    expect(screen.queryByRole("menu")).toBeNull();
    rerender(<ExportButton onExport={onExport} disabled />);
    await userEvent.click(screen.getByRole("button", { name: /Export/ }));
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("closes an open menu when the button turns disabled, and keeps it closed after", async () => {
    const onExport = vi.fn();
    const { rerender } = render(<ExportButton onExport={onExport} />);
    await userEvent.click(screen.getByRole("button", { name: /Export/ }));
    rerender(<ExportButton onExport={onExport} disabled />);
    expect(screen.queryByRole("menu")).toBeNull();
    rerender(<ExportButton onExport={onExport} />);
    expect(screen.queryByRole("menu")).toBeNull();
  });
});
