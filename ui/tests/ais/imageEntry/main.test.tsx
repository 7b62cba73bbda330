import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import "../../../src/shell/i18n";
import { createStore } from "jotai";
import type { ReactNode } from "react";
import { ImageEntry } from "../../../src/modules/ais/imageEntry/ImageEntry";
import { MainScreen } from "../../../src/modules/ais/imageEntry/MainScreen";
import { clientsAtom, documentsAtom, tagNamesAtom } from "../../../src/modules/dms/state";
import type { DmsDocument } from "../../../src/modules/dms/state/types";
import { Provider } from "../../../src/shell/state/jotai";
import { sampleMetadata, sampleResult } from "../../../src/modules/ais/imageEntry/builtInAnalysis";
import type { DocumentAnalysis } from "../../../src/modules/ais/imageEntry/types";
import { localDocument } from "../../../src/modules/ais/imageEntry/localDocument";

vi.mock("../../../src/modules/dms/viewer/DocViewer", () => ({ DocViewer: () => <div>viewer</div> }));
vi.mock("../../../src/modules/dms/components/DocPreview", () => ({ DocPreview: () => null }));

const file = localDocument({ name: "scan-facture.pdf", type: "application/pdf" }, new Date("2026-05-20T10:00:00Z"), "local-1");

function analysis(run: () => Promise<ReturnType<typeof sampleResult>> = async () => sampleResult()): DocumentAnalysis {
  return {
    fetchDocumentMetadata: async (id, name) => ({ ...sampleMetadata(), doc_id: id, file_name: name }),
    runDocumentAnalysis: vi.fn(run),
  };
}

describe("the image entry's main screen", () => {
  it("shows a local file's name, proposes the entry, keeps corrections until a new run", async () => {
    const onSave = vi.fn(async () => undefined);
    render(<MainScreen doc={file} analysis={analysis()} onSave={onSave} onCancel={() => undefined} />);
    await userEvent.click(screen.getByRole("tab", { name: /Métadonnées/ }));
    expect(await screen.findByText("scan-facture.pdf")).toBeInTheDocument();
    expect(screen.getByText("14/05/2026")).toBeInTheDocument();
    expect(screen.getByText("14/06/2026")).toBeInTheDocument();

    await userEvent.click(screen.getByRole("button", { name: /Lancer l'analyse IA/ }));
    const label = await screen.findByLabelText("Libellé");
    // The invoice's day in the program's own field, day first, never the web view's month-first one.
    expect(document.querySelector('input[type="date"]')).toBeNull();
    expect(screen.getByRole("button", { name: "Date" })).toHaveTextContent("14/05/2026");
    fireEvent.change(label, { target: { value: "Achat corrigé" } });
    expect(screen.getByText("depuis image, modifié")).toBeInTheDocument();
    const vat = screen.getByLabelText("Montant 4456");
    fireEvent.change(vat, { target: { value: "25000" } });
    expect(screen.getByText("Déséquilibré")).toBeInTheDocument();
    fireEvent.change(vat, { target: { value: "" } });
    expect(screen.getByText("Déséquilibré")).toBeInTheDocument();
    fireEvent.change(vat, { target: { value: "30 000,00" } });
    expect(screen.getByText("Équilibré ✓")).toBeInTheDocument();

    fireEvent.change(vat, { target: { value: "1" } });
    await userEvent.click(screen.getByRole("button", { name: /Re-lancer/ }));
    await waitFor(() => expect(screen.getByLabelText("Libellé")).toHaveValue(sampleResult().label));
    expect(screen.getByLabelText("Montant 4456")).toHaveValue("30000");
    expect(screen.getByText("depuis image")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: /Valider l'écriture/ }));
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ entry_type: "achat", dms_ref_id: null }));
  });

  it("a failed analysis returns to the start with its message", async () => {
    render(<MainScreen doc={file} analysis={analysis(() => Promise.reject(new Error("down")))} onSave={vi.fn()} onCancel={() => undefined} />);
    await userEvent.click(screen.getByRole("button", { name: /Lancer l'analyse IA/ }));
    await waitFor(() => expect(document.querySelector(".ie-error")).not.toBeNull());
    expect(screen.getByRole("button", { name: /Lancer l'analyse IA/ })).toBeInTheDocument();
  });
});

describe("the image entry's browser", () => {
  function renderBrowser() {
    const store = createStore();
    const docs = [{ id: "1", title: "Facture A.pdf", tags: ["facture"], client: "", mimeType: "application/pdf" }] as unknown as DmsDocument[];
    store.set(documentsAtom, docs);
    store.set(clientsAtom, [{ id: "k1", name: "Oran", ref: "C1", city: "Oran" }]);
    store.set(tagNamesAtom, ["facture"]);
    const wrapper = ({ children }: { children: ReactNode }) => <Provider store={store}>{children}</Provider>;
    render(<ImageEntry onSave={vi.fn()} onCancel={() => undefined} analysis={analysis()} />, { wrapper });
  }

  it("clears filters that match nothing", async () => {
    renderBrowser();
    await userEvent.type(screen.getByRole("textbox"), "zzz");
    await userEvent.click(screen.getByRole("button", { name: "Clear filters" }));
    expect(screen.getByRole("button", { name: /Facture A\.pdf/ })).toBeInTheDocument();
  });

  it("opens the first of two dropped files", async () => {
    renderBrowser();
    const files = [new File(["a"], "premier.png", { type: "image/png" }), new File(["b"], "second.png", { type: "image/png" })];
    fireEvent.drop(screen.getByTestId("image-entry-grid"), { dataTransfer: { files } });
    await userEvent.click(screen.getByRole("tab", { name: /Métadonnées/ }));
    expect(await screen.findByText("premier.png")).toBeInTheDocument();
    expect(screen.queryByText("second.png")).toBeNull();
  });
});
