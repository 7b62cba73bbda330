import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Camera, FileText } from "lucide-react";
import { InPageTabs, SyncStatus } from "../../src/shell/tabs";
import { frameStartingChanges } from "../support/frameStartingChanges";

describe("SyncStatus", () => {
  afterEach(() => vi.useRealTimers());

  it("turns to sync every 8 s for 1.8 s and stops when removed", () => {
    vi.useFakeTimers();
    const { unmount } = render(<SyncStatus />);
    expect(screen.getByText("live")).toBeVisible();
    expect(screen.getByText("sync")).not.toBeVisible();
    act(() => vi.advanceTimersByTime(8_000));
    expect(screen.getByText("sync")).toBeVisible();
    expect(screen.getByText("live")).not.toBeVisible();
    act(() => vi.advanceTimersByTime(1_800));
    expect(screen.getByText("live")).toBeVisible();
    expect(screen.getByText("7 online")).toBeInTheDocument();
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });

  it("flips by showing one state and hiding the other, putting no element in and editing no text", () => {
    vi.useFakeTimers();
    const { container } = render(<SyncStatus />);
    const changes = frameStartingChanges(container, () => {
      act(() => vi.advanceTimersByTime(8_000));
      act(() => vi.advanceTimersByTime(1_800));
    });
    expect(screen.getByText("live")).toBeVisible();
    expect(changes).toEqual([]);
  });

  it("cycles only while the window is on screen, back to live as it hides", () => {
    vi.useFakeTimers();
    const visibility = vi.spyOn(document, "visibilityState", "get");
    const show = (state: DocumentVisibilityState) => {
      visibility.mockReturnValue(state);
      act(() => void document.dispatchEvent(new Event("visibilitychange")));
    };
    render(<SyncStatus />);
    act(() => vi.advanceTimersByTime(8_000));
    expect(screen.getByText("sync")).toBeVisible();
    show("hidden");
    expect(screen.getByText("live")).toBeVisible();
    expect(vi.getTimerCount()).toBe(0);
    act(() => vi.advanceTimersByTime(16_000));
    expect(screen.getByText("live")).toBeVisible();
    show("visible");
    act(() => vi.advanceTimersByTime(8_000));
    expect(screen.getByText("sync")).toBeVisible();
    visibility.mockRestore();
  });
});

describe("InPageTabs", () => {
  const tabs = [
    { id: "doc", icon: FileText, label: "Document", count: 0 },
    { id: "scan", icon: Camera, label: "Scan", count: 3 },
  ];

  it("marks the active tab, shows counts above 0 and only reports clicks", async () => {
    const onChange = vi.fn();
    render(<InPageTabs tabs={tabs} active="doc" onChange={onChange} />);
    const [doc, scan] = screen.getAllByRole("tab");
    expect(doc).toHaveAttribute("aria-selected", "true");
    expect(doc).toHaveStyle({ fontWeight: "700", color: "#111" });
    expect(doc).toHaveTextContent(/^Document$/);
    expect(scan).toHaveTextContent("Scan3");
    await userEvent.click(scan);
    expect(onChange).toHaveBeenCalledWith("scan");
    expect(scan).toHaveAttribute("aria-selected", "false");
  });
});
