import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createStore } from "jotai";
import { useState, type ReactNode } from "react";
import { DmsPickerModal } from "../../src/modules/ais/docPicker";
import { clientsAtom, documentsAtom, tagNamesAtom } from "../../src/modules/dms/state";
import type { DmsDocument } from "../../src/modules/dms/state/types";
import { Provider } from "../../src/shell/state/jotai";

vi.mock("../../src/modules/dms/components/DocPreview", () => ({ DocPreview: ({ filename }: { filename: string }) => <i>{filename}</i> }));

const doc = (id: string, title: string, tags: string[] = [], client = "") =>
  ({ id, title, tags, client, mimeType: "", thumb_b64: null, previewFull: null, urls: { sm: null, md: null, lg: null, xl: null } }) as unknown as DmsDocument;

function Harness({ onSelect }: { onSelect: (d: DmsDocument) => void }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        attach
      </button>
      <DmsPickerModal open={open} onClose={() => setOpen(false)} onSelect={onSelect} />
    </>
  );
}

function setup(docs: DmsDocument[]) {
  const store = createStore();
  store.set(documentsAtom, docs);
  store.set(clientsAtom, [{ id: "k1", name: "Oran Emballages", ref: "CLT-1", city: "Oran" }]);
  store.set(tagNamesAtom, ["facture", "2026"]);
  const fetchSpy = vi.fn(async () => new Response("[]"));
  vi.stubGlobal("fetch", fetchSpy);
  const onSelect = vi.fn();
  const wrapper = ({ children }: { children: ReactNode }) => <Provider store={store}>{children}</Provider>;
  render(<Harness onSelect={onSelect} />, { wrapper });
  return { onSelect, fetchSpy };
}

afterEach(() => vi.unstubAllGlobals());
const count = () => screen.getByTestId("dms-picker-count").textContent;

describe("the document picker", () => {
  it("combines tags with AND, counts, keeps its filters when opened again and loads nothing when filled", async () => {
    const { fetchSpy } = setup([doc("1", "Facture A.pdf", ["facture", "2026"]), doc("2", "Facture B.pdf", ["facture"]), doc("3", "Photo.png")]);
    await userEvent.click(screen.getByText("attach"));
    expect(count()).toBe("3 docs");
    await userEvent.click(screen.getByRole("button", { name: /^Tags/ }));
    await userEvent.click(screen.getByLabelText("#facture"));
    await userEvent.click(screen.getByLabelText("#2026"));
    expect(count()).toBe("1 doc");
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    await userEvent.click(screen.getByText("attach"));
    expect(count()).toBe("1 doc");
    expect(screen.getByRole("button", { name: /Tags \(2\)/ })).toBeInTheDocument();
    await userEvent.type(screen.getByPlaceholderText("Search documents…"), "zzz");
    expect(count()).toBe("0 docs");
    expect(screen.getByText("No documents found")).toBeInTheDocument();
    expect(fetchSpy).not.toHaveBeenCalled();
  });

  it("chooses with a click on a tile; a click inside the panel keeps it open, one on the backdrop closes it", async () => {
    const { onSelect } = setup([doc("1", "Facture A.pdf")]);
    await userEvent.click(screen.getByText("attach"));
    fireEvent.click(screen.getByRole("dialog"));
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: /Facture A\.pdf/ }));
    expect(onSelect).toHaveBeenCalledWith(expect.objectContaining({ id: "1" }));
    act(() => void fireEvent.mouseDown(screen.getByRole("dialog").closest("[data-overlay]")!));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
