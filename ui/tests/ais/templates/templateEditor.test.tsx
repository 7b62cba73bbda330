import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createStore, Provider } from "jotai";
import "../../../src/shell/i18n";
import { accountsAtom, type Account } from "../../../src/modules/ais/stores";
import { TemplateMaker } from "../../../src/modules/ais/templates/TemplateMaker";
import type { TemplateEditorForm } from "../../../src/modules/ais/templates/templateRules";

describe("the template editor's preview card", () => {
  it("shows the name, the description and the type while the name is not empty", async () => {
    render(<TemplateMaker onSave={() => undefined} onCancel={() => undefined} />);
    expect(screen.queryByLabelText("Preview")).not.toBeInTheDocument();
    await userEvent.type(screen.getByPlaceholderText("ex: Achat TTC — TVA 20 %"), "Achat TVA");
    await userEvent.type(screen.getByPlaceholderText("Achat avec TVA déductible 20 %"), "Marchandises");
    await userEvent.click(screen.getByRole("button", { name: "Autre" }));
    await userEvent.click(screen.getByRole("menu").querySelector("button")!);
    const card = screen.getByLabelText("Preview");
    expect(card).toHaveTextContent("Achat TVA");
    expect(card).toHaveTextContent("Marchandises");
    expect(card).toHaveTextContent("buy");
    await userEvent.clear(screen.getByPlaceholderText("ex: Achat TTC — TVA 20 %"));
    expect(screen.queryByLabelText("Preview")).not.toBeInTheDocument();
  });
});

describe("the template editor's status", () => {
  const chart = ["600", "4456", "401"].map((num): Account => ({ num, name: num, name_ar: null, name_en: null, tier_types: null }));
  const vat = (expr: string): TemplateEditorForm => ({
    name: "Achat",
    description: "",
    icon: "📦",
    templateType: "buy",
    lines: [
      { type: "debit", debit: "600", credit: "", isInput: true, expr: "", labelOverride: "" },
      { type: "debit", debit: "4456", credit: "", isInput: false, expr, labelOverride: "" },
      { type: "credit", debit: "", credit: "401", isInput: false, expr: "@rest", labelOverride: "" },
    ],
  });
  const renderEditor = (form: TemplateEditorForm) => {
    const store = createStore();
    store.set(accountsAtom, chart);
    const onSave = vi.fn();
    render(
      <Provider store={store}>
        <TemplateMaker onSave={onSave} onCancel={() => undefined} initialTemplate={form} />
      </Provider>,
    );
    return onSave;
  };

  it("names a formula's account the chart lacks instead of Ready to save, and does not save", async () => {
    const onSave = renderEditor(vat("Amt(999)*0.19"));
    expect(screen.getByRole("status")).toHaveTextContent("Line 2: the formula names account \u2068999\u2069, which is not in the chart of accounts");
    expect(screen.getByLabelText("Expression ƒ 2")).toHaveAttribute("aria-invalid", "true");
    await userEvent.click(screen.getByRole("button", { name: /Save/ }));
    expect(onSave).not.toHaveBeenCalled();
    await userEvent.clear(screen.getByLabelText("Expression ƒ 2"));
    await userEvent.type(screen.getByLabelText("Expression ƒ 2"), "Amt(600)*0.19");
    expect(screen.getByRole("status")).toHaveTextContent("Ready to save");
    expect(screen.getByLabelText("Expression ƒ 2")).not.toHaveAttribute("aria-invalid");
  });
});
