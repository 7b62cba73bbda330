import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createStore } from "jotai";
import PipToggleButton from "../../src/modules/ais/pages/error/index";
import {
  dmsCells,
  documentsAtom,
  libraryFiltersAtom,
  resetDmsStateAtom,
  selectedDocumentAtom,
  tagCache,
  uploadProgressAtom,
  type DmsDocument,
} from "../../src/modules/dms/state";
import { installFakeHost } from "../support/fakeHost";

describe("resetDmsStateAtom", () => {
  it("puts every library cell back to its initial value and empties the tag cache", () => {
    const store = createStore();
    const initial = dmsCells.map((cell) => store.get(cell.atom));
    store.set(documentsAtom, [{ id: "d1" } as DmsDocument]);
    store.set(selectedDocumentAtom, { id: "d1" } as DmsDocument);
    store.set(libraryFiltersAtom, { search: "facture", clientId: "c3", tags: ["TVA"], types: ["pdf"], groupBy: "year", viewMode: "list" });
    store.set(uploadProgressAtom, { stage: "error", percent: 0, message: "Upload failed" });
    for (const cell of dmsCells) if (Array.isArray(store.get(cell.atom))) store.set(cell.atom, ["stale"]);
    tagCache.push({ id: "t1", name: "TVA", color: null });

    store.set(resetDmsStateAtom);

    expect(dmsCells.map((cell) => store.get(cell.atom))).toEqual(initial);
    expect(store.get(libraryFiltersAtom)).toEqual({ search: "", clientId: "all", tags: [], types: [], groupBy: "month", viewMode: "grid" });
    expect(store.get(uploadProgressAtom)).toEqual({ stage: "idle", percent: 0, message: "" });
    expect(store.get(selectedDocumentAtom)).toBeNull();
    expect(tagCache).toEqual([]);
  });

  it("gives fresh initial lists, so a reset cell never shares an array written later", () => {
    const store = createStore();
    store.set(resetDmsStateAtom);
    const first = store.get(documentsAtom);
    store.set(resetDmsStateAtom);
    expect(store.get(documentsAtom)).not.toBe(first);
  });
});

describe("PipToggleButton", () => {
  it("alternates between opening and closing the viewer by its own flag", async () => {
    const host = installFakeHost({ show_pip_window: () => null, hide_pip_window: () => null });
    render(<PipToggleButton />);
    await userEvent.click(screen.getByRole("button", { name: "Open PiP" }));
    await userEvent.click(screen.getByRole("button", { name: "Close PiP" }));
    expect(screen.getByRole("button", { name: "Open PiP" })).toBeInTheDocument();
    expect(host.calls.map((call) => call.cmd)).toEqual(["show_pip_window", "hide_pip_window"]);
    host.uninstall();
  });
});
