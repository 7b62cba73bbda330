import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createStore, Provider } from "jotai";
import "../../../src/shell/i18n";
import { QuickEntryForm } from "../../../src/modules/ais/quick/QuickEntryForm";
import { currentCompanyIdAtom } from "../../../src/shell/session";
import { calls } from "../books/fakeApi";

vi.mock("../../../src/shell/api", async (importOriginal) => ({ ...(await importOriginal<object>()), apiFetch: (await import("../books/fakeApi")).fakeApiFetch }));

const purchase = {
  id: "t1",
  name: "Achat TVA",
  description: null,
  icon: "📦",
  template_type: "buy",
  lines: [
    { account_num: "601", side: "debit", is_input: true, expr: null, label_override: null, sort_order: 0 },
    { account_num: "445", side: "debit", is_input: false, expr: "Amt(601) * _tva20", label_override: null, sort_order: 1 },
    { account_num: "401", side: "credit", is_input: false, expr: "@rest", label_override: null, sort_order: 2 },
  ],
};
const bank = { ...purchase, id: "t2", name: "Banque", template_type: "payment", lines: [{ ...purchase.lines[0]!, account_num: "512" }, purchase.lines[2]!] };

function renderForm() {
  const store = createStore();
  store.set(currentCompanyIdAtom, "1");
  const onSave = vi.fn();
  render(
    <Provider store={store}>
      <QuickEntryForm onSave={onSave} onCancel={() => undefined} />
    </Provider>,
  );
  return { onSave };
}

const answer = async (pattern: RegExp, value: unknown) => {
  await waitFor(() => expect(calls.some((call) => pattern.test(call.path))).toBe(true));
  await calls.find((call) => pattern.test(call.path))!.resolve(value);
};

beforeEach(() => {
  calls.length = 0;
});

describe("the quick form", () => {
  it("shows loading, then the empty state", async () => {
    renderForm();
    expect(screen.getByText("Loading templates...")).toBeInTheDocument();
    await answer(/templates$/, []);
    await answer(/variables$/, []);
    expect(await screen.findByText(/No templates yet/)).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Go back" })).toBeInTheDocument();
  });

  it("loads the trial balance it reads, and computes as amounts are typed", async () => {
    renderForm();
    await answer(/templates$/, [purchase, bank]);
    await answer(/variables$/, []);
    expect(calls.some((call) => /trial-balance/.test(call.path))).toBe(true);
    await userEvent.type(await screen.findByRole("textbox", { name: "Debit amount 1" }), "1000");
    // Computed figures are drawn as text.
    expect(screen.getByRole("textbox", { name: "Debit amount 2" })).toHaveTextContent(/^200,00$/);
    expect(screen.getByRole("textbox", { name: "Credit amount 3" }).textContent!.replace(/\s/g, " ")).toBe("1 200,00");
  });

  it("a template switch empties the label, keeps the date and makes new lines", async () => {
    renderForm();
    await answer(/templates$/, [purchase, bank]);
    await answer(/variables$/, []);
    await userEvent.type(await screen.findByPlaceholderText("Description of the entry..."), "Achat");
    await userEvent.click(screen.getByRole("button", { name: /Achat TVA/ }));
    await userEvent.click(screen.getByRole("button", { name: "Banque" }));
    expect(screen.getByPlaceholderText("Description of the entry...")).toHaveValue("");
    expect(screen.getByRole("textbox", { name: "Debit account 1" })).toHaveValue("512");
    expect(screen.getAllByRole("row")).toHaveLength(3);
  });

  const vat19 = { ...purchase, lines: [purchase.lines[0]!, { ...purchase.lines[1]!, expr: "Amt(601)*_tva19" }, purchase.lines[2]!] };
  async function typePurchase(variables: unknown[]) {
    const { onSave } = renderForm();
    await answer(/templates$/, [vat19]);
    await answer(/variables$/, variables);
    await userEvent.type(await screen.findByPlaceholderText("Description of the entry..."), "Achat");
    await userEvent.type(screen.getByRole("textbox", { name: "Debit amount 1" }), "1000");
    return onSave;
  }

  it("computes with the company's variables", async () => {
    await typePurchase([{ name: "_tva19", value: 0.19, description: null }]);
    expect(screen.getByRole("textbox", { name: "Debit amount 2" })).toHaveTextContent(/^190,00$/);
    expect(screen.getByText("Balanced")).toBeInTheDocument();
  });

  it("says on its line that a name is no variable of the company, and saves nothing", async () => {
    const onSave = await typePurchase([]);
    expect(screen.getByRole("textbox", { name: "Debit amount 2" })).toBeEmptyDOMElement();
    expect(screen.getByRole("row", { name: /Line 2: .*_tva19.* is no variable of the company/ })).toBeInTheDocument();
    expect(screen.queryByText("Balanced")).not.toBeInTheDocument();
    expect(screen.getByText("Line 2 to fix")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: /Save/ }));
    expect(screen.getByRole("alert")).toHaveTextContent(/Line 2: .*_tva19.* is no variable of the company/);
    expect(onSave).not.toHaveBeenCalled();
  });

  it("posts a credit note typed in negative amounts: the rest stays on its side, negative, and the entry balances", async () => {
    const creditNote = {
      ...purchase,
      lines: [
        { ...purchase.lines[0]!, account_num: "600" },
        { ...purchase.lines[1]!, account_num: "4456", expr: "Amt(600)*0.09" },
        purchase.lines[2]!,
      ],
    };
    const { onSave } = renderForm();
    await answer(/templates$/, [creditNote]);
    await answer(/variables$/, []);
    await userEvent.type(await screen.findByPlaceholderText("Description of the entry..."), "Avoir");
    await userEvent.type(screen.getByRole("textbox", { name: "Debit amount 1" }), "-12500.50");
    expect(screen.getByRole("textbox", { name: "Credit amount 3" }).textContent!.replace(/\s/g, " ")).toBe("-13 625,55");
    expect(screen.getByText("Balanced")).toBeInTheDocument();
    expect(screen.queryByTestId("save-why")).not.toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: /Save/ }));
    expect(onSave).toHaveBeenCalledTimes(1);
    const lines = (onSave.mock.calls[0]![0] as { lines: { account_num: string; debit: number; credit: number }[] }).lines;
    expect(lines.map(({ account_num, debit, credit }) => [account_num, debit, credit])).toEqual([
      ["600", -12500.5, 0],
      ["4456", -1125.05, 0],
      ["401", 0, -13625.55],
    ]);
  });

  it("says why beside a Save that would be refused, before it is pressed", async () => {
    await typePurchase([]);
    expect(screen.getByRole("button", { name: /Save/ })).toHaveAccessibleDescription(/Line 2: .*_tva19.* is no variable of the company/);
  });
});
