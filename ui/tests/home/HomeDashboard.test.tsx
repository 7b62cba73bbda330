import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router-dom";
import { afterEach, describe, expect, it, vi } from "vitest";
import { HomeDashboard } from "../../src/shell/home";
import "../../src/shell/i18n";

const renderHome = () =>
  render(
    <MemoryRouter>
      <HomeDashboard />
    </MemoryRouter>,
  );

describe("HomeDashboard", () => {
  afterEach(() => vi.restoreAllMocks());

  it("shows the counters and the activity switches' counts", () => {
    renderHome();
    const counters = screen.getAllByTestId("home-counter").map((counter) => counter.textContent);
    expect(counters).toEqual(["4Open Tasks", "3Pending POs", "2Unread Mail", "2Alerts"]);
    expect(screen.getByRole("tab", { name: "Tasks4" })).toBeInTheDocument();
    expect(screen.getByRole("tab", { name: "Updates2" })).toBeInTheDocument();
    expect(screen.getByRole("tab", { name: "Requests2" })).toBeInTheDocument();
  });

  it("says its cards show sample data", () => {
    renderHome();
    expect(screen.getByRole("note")).toHaveTextContent("Sample data: this page shows built-in examples, not your company's records.");
  });

  it("greets by the time of day", () => {
    vi.useFakeTimers({ now: new Date(2024, 8, 2, 12, 0, 5), toFake: ["Date"] });
    renderHome();
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("Good afternoon, Samir");
    expect(screen.getByText("Monday 2 September")).toBeInTheDocument();
    vi.useRealTimers();
  });

  it("stops the clock while the window is hidden and catches up as it shows again", () => {
    vi.useFakeTimers({ now: new Date(2024, 8, 2, 9, 15, 0) });
    const visibility = vi.spyOn(document, "visibilityState", "get");
    const show = (state: DocumentVisibilityState) => {
      visibility.mockReturnValue(state);
      act(() => void document.dispatchEvent(new Event("visibilitychange")));
    };
    renderHome();
    const time = () => screen.getByTestId("home-time").textContent;
    act(() => vi.advanceTimersByTime(1_000));
    expect(time()).toBe("09:1501");
    show("hidden");
    act(() => vi.advanceTimersByTime(5_000));
    expect(time()).toBe("09:1501");
    show("visible");
    act(() => vi.advanceTimersByTime(0));
    expect(time()).toBe("09:1506");
    act(() => vi.advanceTimersByTime(1_000));
    expect(time()).toBe("09:1507");
    vi.useRealTimers();
  });

  it("opens its own menu on a right click, keeps the event from going further, and only notes the choice", async () => {
    const log = vi.spyOn(console, "log").mockImplementation(() => undefined);
    const outer = vi.fn();
    document.addEventListener("contextmenu", outer);
    renderHome();
    const row = screen.getAllByTestId("home-module")[3];
    fireEvent.contextMenu(row, { clientX: 40, clientY: 50 });
    expect(outer).not.toHaveBeenCalled();
    await userEvent.click(screen.getByRole("menuitem", { name: "Force Sync" }));
    expect(log).toHaveBeenCalledWith("Sync", "stock");
    expect(screen.queryByRole("menu")).not.toBeInTheDocument();
    document.removeEventListener("contextmenu", outer);
  });

  it("keeps one announcement or request open at a time", async () => {
    renderHome();
    await userEvent.click(screen.getByRole("tab", { name: "Updates2" }));
    await userEvent.click(screen.getByText("New travel expense policy"));
    expect(screen.getByText(/scanned receipt/)).toBeInTheDocument();
    await userEvent.click(screen.getByText("ERP maintenance on Saturday"));
    expect(screen.queryByText(/scanned receipt/)).not.toBeInTheDocument();
    await userEvent.click(screen.getByRole("tab", { name: "Requests2" }));
    await userEvent.click(screen.getByText("Office chairs for the sales floor"));
    expect(screen.getByText("No response yet.")).toBeInTheDocument();
    await userEvent.click(screen.getByText("Client dinner in Oran"));
    expect(screen.getByText("— Karim Benali")).toBeInTheDocument();
    expect(screen.queryByText("No response yet.")).not.toBeInTheDocument();
  });

  it("switches to the heatmap with the year's total and the hovered day", async () => {
    renderHome();
    await userEvent.click(screen.getByRole("tab", { name: "Heatmap" }));
    expect(screen.getByRole("heading", { name: /^— [\d,]+ this year$/ })).toBeInTheDocument();
    const cells = document.querySelectorAll(".home-heat-grid .home-heat-cell");
    expect(cells).toHaveLength(53 * 7);
    fireEvent.mouseEnter(cells[7 * 2 + 4]);
    expect(within(screen.getByTestId("heat-info")).getByText(/Fri, week 3/)).toBeInTheDocument();
  });
});
