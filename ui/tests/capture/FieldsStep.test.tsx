import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createStore, Provider } from "jotai";
import { MemoryRouter } from "react-router-dom";
import { describe, expect, it, vi } from "vitest";
import "../../src/shell/i18n";
import { archivePlacesAtom, clientsAtom, customFieldsAtom, tagNamesAtom } from "../../src/modules/dms/state/dmsAtoms";
import { FieldsStep, type ScanFieldsResult } from "../../src/modules/dms/capture/wizard/FieldsStep";
import type { CustomField, DmsClient } from "../../src/modules/dms/state/types";

const runOcr = vi.fn();
vi.mock("../../src/modules/dms/capture/ocr/runOcr", () => ({ runOcr: (image: string) => runOcr(image) }));

const booleanFields: CustomField[] = [
  { id: "f1", key: "signed", name: "Signé", type: "boolean", required: false },
  { id: "f2", key: "paid", name: "Payé", type: "boolean", required: false },
];

function renderStep(onSave: (result: ScanFieldsResult) => Promise<boolean>, { clients = [{ id: "c9", name: "Sétif Emballages SARL", ref: "", city: "" }], fields = booleanFields, image = "data:image/jpeg;base64,AAAA" }: { clients?: DmsClient[]; fields?: CustomField[]; image?: string } = {}) {
  const store = createStore();
  store.set(clientsAtom, clients);
  store.set(tagNamesAtom, ["urgent"]);
  store.set(archivePlacesAtom, [{ id: "p1", type: "shelf", label: "Armoire A", location_detail: "Bureau 2" }]);
  store.set(customFieldsAtom, fields);
  render(
    <Provider store={store}>
      <MemoryRouter>
        <FieldsStep croppedImage={image} originalImage="data:image/jpeg;base64,BBBB" onSave={onSave} onEditImage={() => undefined} />
      </MemoryRouter>
    </Provider>,
  );
}

describe("FieldsStep", () => {
  it("asks for a required field before Save and saves once it is filled", async () => {
    const onSave = vi.fn(async () => true);
    renderStep(onSave, { fields: [{ id: "f7", key: "contract", name: "N° contrat", type: "text", required: true }] });
    const save = screen.getByRole("button", { name: "Save" });
    expect(save).toBeDisabled();
    expect(screen.getByText("Fill in the required fields before saving: N° contrat")).toBeInTheDocument();
    expect(screen.queryByText("Optional")).toBeNull();
    await userEvent.click(save);
    await userEvent.type(screen.getByLabelText("N° contrat"), "CT-9");
    await userEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(onSave.mock.calls[0]).toMatchObject([{ fields: { contract: "CT-9" } }]);
  });

  it("offers no sample correspondent when the company has none, and says why", () => {
    renderStep(async () => true, { clients: [] });
    const menu = screen.getByLabelText("Correspondent");
    expect(within(menu).getAllByRole("option").map((option) => option.textContent)).toEqual(["—"]);
    expect(screen.queryByText(/Hauts Plateaux/)).toBeNull();
    expect(screen.getByRole("note")).toHaveTextContent("correspondents");
  });

  it("gives the JPEG's size, not its text's length", () => {
    renderStep(async () => true, { image: `data:image/jpeg;base64,${btoa("x".repeat(3 * 1024))}` });
    expect(screen.getAllByText("3.0 KB (JPEG)").length).toBeGreaterThan(0);
  });

  it("shows the document's day as DD/MM/YYYY in its summary", () => {
    vi.useFakeTimers({ now: new Date(2026, 2, 5, 12), toFake: ["Date"] });
    try {
      renderStep(async () => true);
      expect(screen.getByText("05/03/2026")).toBeInTheDocument();
    } finally {
      vi.useRealTimers();
    }
  });

  it("keeps Save disabled for a title of spaces", async () => {
    renderStep(async () => true);
    const title = screen.getByLabelText("Title");
    await userEvent.clear(title);
    await userEvent.type(title, "   ");
    expect(screen.getByRole("button", { name: "Save" })).toBeDisabled();
  });

  it("shows the DZD it stores for a currency left empty, and draws Save disabled while the amount is refused", async () => {
    const onSave = vi.fn(async () => true);
    renderStep(onSave, {
      fields: [
        { id: "f3", key: "amount", name: "Montant", type: "number", required: false },
        { id: "f4", key: "currency", name: "Devise", type: "select", required: false, options: ["DZD", "EUR"] },
      ],
    });
    expect(screen.getByRole("combobox", { name: "Devise" })).toHaveValue("DZD");
    await userEvent.type(screen.getByRole("textbox", { name: "Montant" }), "12,345");
    await userEvent.tab();
    const save = screen.getByRole("button", { name: "Save" });
    expect(save).toBeDisabled();
    expect(save).toHaveStyle({ opacity: "0.5" });
    await userEvent.click(save);
    expect(onSave).not.toHaveBeenCalled();
  });

  it("sends one save while one runs and shows Saved only after a stored document", async () => {
    let finish!: (stored: boolean) => void;
    const onSave = vi.fn((_result: ScanFieldsResult) => new Promise<boolean>((resolve) => (finish = resolve)));
    renderStep(onSave);
    const signed = screen.getByLabelText("Signé");
    await userEvent.click(signed);
    await userEvent.click(signed);
    await userEvent.click(screen.getByRole("button", { name: "Save" }));
    const busy = screen.getByRole("button", { name: "Saving…" });
    expect(busy).toBeDisabled();
    await userEvent.click(busy);
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(onSave.mock.calls[0][0]).toMatchObject({ title: "Scanned document", type: "invoice", client: "c9", tags: ["scan"], fields: { signed: "false" } });

    await act(async () => finish(false));
    expect(await screen.findByRole("button", { name: "Save" }, { timeout: 2000 })).toBeEnabled();
    expect(screen.queryByText("Saved")).toBeNull();

    await userEvent.click(screen.getByRole("button", { name: "Save" }));
    await act(async () => finish(true));
    expect(await screen.findByRole("button", { name: "Saved" }, { timeout: 2000 })).toBeInTheDocument();
  });

  it("says a failed OCR failed, not as the page's text, and keeps Run OCR for a retry that shows the text", async () => {
    runOcr.mockRejectedValueOnce(new Error("no language data")).mockResolvedValueOnce({ text: "Facture 2026-041", confidence: 0.9, blocks: [] });
    renderStep(async () => true);
    await userEvent.click(screen.getByRole("tab", { name: /OCR/ }));
    await userEvent.click(screen.getByRole("button", { name: "Run OCR" }));
    expect((await screen.findByRole("status")).textContent).toBe("OCR failed — check your connection.");
    expect(document.querySelector("pre")).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "Run OCR" }));
    expect((await screen.findByText("Facture 2026-041")).tagName).toBe("PRE");
    expect(screen.queryByRole("button", { name: /Run OCR/ })).toBeNull();
    expect(runOcr).toHaveBeenCalledTimes(2);
  });
});
