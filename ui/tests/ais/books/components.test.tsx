import { act, fireEvent, render, screen } from "@testing-library/react";
import { StatusPill, useStatus } from "../../../src/modules/ais/books/components/StatusPill";
import { usePrevNextKeys } from "../../../src/modules/ais/books/components/usePrevNextKeys";

function Pill() {
  const [status, show] = useStatus(2000);
  return (
    <>
      <button onClick={() => show("Saved", "ok")}>save</button>
      <button onClick={() => show("Refused", "err")}>fail</button>
      <StatusPill status={status} />
    </>
  );
}

describe("StatusPill", () => {
  afterEach(() => vi.useRealTimers());

  it("restarts its timer for a new message, even an equal one", () => {
    vi.useFakeTimers();
    render(<Pill />);
    fireEvent.click(screen.getByText("save"));
    act(() => vi.advanceTimersByTime(1500));
    fireEvent.click(screen.getByText("save"));
    act(() => vi.advanceTimersByTime(1500));
    expect(screen.getByRole("status")).toHaveTextContent("✓ Saved");
    act(() => vi.advanceTimersByTime(500));
    expect(screen.queryByRole("status")).toBeNull();
    fireEvent.click(screen.getByText("fail"));
    expect(screen.getByRole("alert")).toHaveTextContent("✕ Refused");
    // a failure stays long enough to be read
    act(() => vi.advanceTimersByTime(2000));
    expect(screen.getByRole("alert")).toHaveTextContent("✕ Refused");
  });
});

function Stepper({ onPrev, onNext, enabled = true }: { onPrev: () => void; onNext: () => void; enabled?: boolean }) {
  usePrevNextKeys(onPrev, onNext, enabled);
  return <input aria-label="search" />;
}

describe("usePrevNextKeys", () => {
  it("steps on the window's arrow keys, but not while typing or when disabled, and stops when unmounted", () => {
    const onPrev = vi.fn();
    const onNext = vi.fn();
    const { rerender, unmount } = render(<Stepper onPrev={onPrev} onNext={onNext} />);
    fireEvent.keyDown(window, { key: "ArrowRight" });
    fireEvent.keyDown(document.body, { key: "ArrowLeft" });
    fireEvent.keyDown(screen.getByLabelText("search"), { key: "ArrowRight" });
    expect([onPrev.mock.calls.length, onNext.mock.calls.length]).toEqual([1, 1]);
    rerender(<Stepper onPrev={onPrev} onNext={onNext} enabled={false} />);
    fireEvent.keyDown(window, { key: "ArrowRight" });
    unmount();
    fireEvent.keyDown(window, { key: "ArrowRight" });
    expect(onNext).toHaveBeenCalledTimes(1);
  });
});
