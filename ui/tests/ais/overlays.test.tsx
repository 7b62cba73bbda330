import { fireEvent, render, screen } from "@testing-library/react";
import { createStore } from "jotai";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router-dom";
import { DmsPickerModal } from "../../src/modules/ais/docPicker";
import { EntryDetail } from "../../src/modules/ais/entries/list/EntryDetail";
import type { Entry } from "../../src/modules/ais/entries/types";
import { Provider } from "../../src/shell/state/jotai";

vi.mock("../../src/modules/dms/components/DocPreview", () => ({ DocPreview: () => null }));

const entry: Entry = {
  id: "7",
  date: "2026-03-10",
  label: "Prestation",
  ref_code: null,
  entry_type: "manual",
  created_by: "1",
  total_debit: 1,
  total_credit: 1,
  lines: [],
};

afterEach(() => vi.unstubAllGlobals());

// The page body keeps a transform from its fade-in: a fixed box inside it would be placed and clipped by it.
describe.each([
  ["the document picker", (onClose: () => void) => <DmsPickerModal open onClose={onClose} onSelect={() => undefined} />],
  ["the entry's detail dialog", (onClose: () => void) => <EntryDetail entry={entry} onClose={onClose} />],
])("%s", (_name, dialog) => {
  function open() {
    vi.stubGlobal("fetch", vi.fn(async () => new Response("[]")));
    const onClose = vi.fn();
    const wrapper = ({ children }: { children: ReactNode }) => (
      <Provider store={createStore()}>
        <MemoryRouter>{children}</MemoryRouter>
      </Provider>
    );
    render(
      <div data-testid="page" style={{ transform: "translateY(8px)", overflow: "hidden" }}>
        {dialog(onClose)}
      </div>,
      { wrapper },
    );
    return onClose;
  }

  it("is drawn at the window's level, outside the transformed page box", () => {
    open();
    const layer = screen.getByRole("dialog").closest("[data-overlay]");
    expect(layer?.parentElement).toBe(document.body);
    expect(screen.getByTestId("page")).not.toContainElement(screen.getByRole("dialog"));
  });

  it("closes on Escape and on a press on the backdrop, not on one inside", () => {
    const onClose = open();
    fireEvent.mouseDown(screen.getByRole("dialog"));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(window, { key: "Escape" });
    fireEvent.mouseDown(screen.getByRole("dialog").closest("[data-overlay]")!);
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});
