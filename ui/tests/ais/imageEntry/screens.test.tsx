import "../../../src/shell/i18n";
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { CorrespondentCard } from "../../../src/modules/ais/imageEntry/CorrespondentCard";
import { ImageEntryPreview } from "../../../src/modules/ais/imageEntry/ImageEntryPreview";
import { SAMPLE_SUPPLIER, SAMPLE_SUPPLIER_TYPE, sampleResult } from "../../../src/modules/ais/imageEntry/builtInAnalysis";
import { editAmount, editedFromResult } from "../../../src/modules/ais/imageEntry/entryRules";

describe("the entry panel", () => {
  const result = sampleResult();

  it("refuses an unbalanced entry for 3 seconds and sends nothing", () => {
    vi.useFakeTimers();
    try {
      const onSave = vi.fn(async () => undefined);
      const edited = { ...editedFromResult(result), cents: [15000000, 2500000, 18000000] };
      render(<ImageEntryPreview result={result} edited={edited} tiers={[]} attached={null} onAttach={() => undefined} onSave={onSave} onCancel={() => undefined} />);
      expect(screen.getByText("Déséquilibré")).toBeInTheDocument();
      fireEvent.click(screen.getByRole("button", { name: /Valider l'écriture/ }));
      expect(screen.getByText("L'écriture doit être équilibrée")).toBeInTheDocument();
      act(() => void vi.advanceTimersByTime(3000));
      expect(screen.queryByText("L'écriture doit être équilibrée")).toBeNull();
      expect(onSave).not.toHaveBeenCalled();
    } finally {
      vi.useRealTimers();
    }
  });

  it("refuses an amount it cannot save as it shows, naming its line, and sends nothing", () => {
    const onSave = vi.fn(async () => undefined);
    const edited = editAmount(editedFromResult(result), 1, "30000.005");
    render(<ImageEntryPreview result={result} edited={edited} tiers={[]} attached={null} onAttach={() => undefined} onSave={onSave} onCancel={() => undefined} />);
    fireEvent.click(screen.getByRole("button", { name: /Valider l'écriture/ }));
    expect(screen.getByText("Line 2: amounts have at most two decimals")).toBeInTheDocument();
    expect(onSave).not.toHaveBeenCalled();
  });

  it("saves once while the save runs, shows the totals and marks an edited label", async () => {
    let finish: () => void = () => undefined;
    const onSave = vi.fn((_payload: unknown) => new Promise<void>((done) => (finish = done)));
    const edited = { ...editedFromResult(result), label: "Autre libellé" };
    render(<ImageEntryPreview result={result} edited={edited} tiers={[]} attached={null} onAttach={() => undefined} onSave={onSave} onCancel={() => undefined} />);
    expect(screen.getByText("Équilibré ✓")).toBeInTheDocument();
    expect(screen.getByText("depuis image, modifié")).toBeInTheDocument();
    expect(screen.getByTestId("preview-date")).toHaveTextContent("14/05/2026");
    expect(screen.getByTestId("totals").textContent?.replace(/\s/g, " ")).toMatch(/D 180.000,00 C 180.000,00/);
    const credit = screen.getAllByRole("row")[3];
    expect(within(credit).getByText(`Fournisseurs — ${SAMPLE_SUPPLIER.name} : ${SAMPLE_SUPPLIER.name} !`)).toBeInTheDocument();
    const save = screen.getByRole("button", { name: /Valider l'écriture/ });
    fireEvent.click(save);
    fireEvent.click(save);
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(onSave.mock.calls[0][0]).toMatchObject({ label: "Autre libellé", entry_type: "achat", dms_ref_id: null });
    await act(async () => finish());
    fireEvent.click(save);
    expect(onSave).toHaveBeenCalledTimes(2);
  });

  it("sends the attached document with the entry, and removes it on request", () => {
    const onSave = vi.fn(async (_payload: unknown) => undefined);
    const onAttach = vi.fn();
    const attached = { id: "16", title: "Facture FAC-2026-0142.pdf", mimeType: "application/pdf" };
    render(<ImageEntryPreview result={result} edited={editedFromResult(result)} tiers={[]} attached={attached} onAttach={onAttach} onSave={onSave} onCancel={() => undefined} />);
    expect(screen.getByRole("button", { name: /Facture FAC-2026-0142.pdf/ })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: /Valider l'écriture/ }));
    expect(onSave.mock.calls[0][0]).toMatchObject({ dms_ref_id: "16" });
    fireEvent.click(screen.getByRole("button", { name: "Retirer le document" }));
    expect(onAttach).toHaveBeenCalledWith(null);
  });
});

describe("the correspondent card", () => {
  it.each([
    [0.85, "85%", "rgb(21, 128, 61)"],
    [0.65, "65%", "rgb(180, 83, 9)"],
    [0.5, "50%", "rgb(220, 38, 38)"],
  ])("confidence %f", (confidence, text, colour) => {
    render(<CorrespondentCard tier={SAMPLE_SUPPLIER} tierType={SAMPLE_SUPPLIER_TYPE} confidence={confidence} />);
    const badge = screen.getByTestId("confidence");
    expect(badge).toHaveTextContent(text);
    expect(badge).toHaveStyle({ color: colour });
  });

  it("shows the details unless compact", () => {
    const { rerender } = render(<CorrespondentCard tier={SAMPLE_SUPPLIER} tierType={SAMPLE_SUPPLIER_TYPE} />);
    expect(screen.getByText("NIF")).toBeInTheDocument();
    rerender(<CorrespondentCard tier={SAMPLE_SUPPLIER} tierType={SAMPLE_SUPPLIER_TYPE} compact />);
    expect(screen.queryByText("NIF")).toBeNull();
  });
});
