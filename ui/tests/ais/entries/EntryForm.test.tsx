import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import "../../../src/shell/i18n";
import { EntryForm } from "../../../src/modules/ais/entries/EntryForm";

const cell = (name: string) => screen.getByRole("textbox", { name });

async function typeInto(name: string, keys: string) {
  await waitFor(() => expect(cell(name)).toHaveFocus());
  await userEvent.keyboard(keys);
}

describe("the manual form", () => {
  // A long keyboard flow: it needs more than the default time when every suite runs at once.
  it("takes a whole entry from the keyboard and saves it rounded to the cent", async () => {
    const onSave = vi.fn();
    render(<EntryForm onSave={onSave} onCancel={() => undefined} />);
    expect(screen.queryByRole("button", { name: /Remove line/ })).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: /Attach Document/ })).toBeInTheDocument();
    await userEvent.click(screen.getByPlaceholderText("Description of the entry..."));
    await userEvent.keyboard("Timbres{Enter}");
    await typeInto("Debit account 1", "626x{Enter}{Enter}{Enter}");
    await typeInto("Debit amount 1", "100,5{Enter}{Enter}");
    await typeInto("Debit account 2", "c");
    await typeInto("Credit account 2", "530{Enter}{Enter}{Enter}");
    await typeInto("Credit amount 2", "100.50");
    expect(cell("Debit account 1")).toHaveValue("626");
    expect(cell("Name 1")).toHaveValue("Frais postaux / télécoms");
    expect(screen.getByRole("status")).toHaveTextContent("Balanced");
    expect(screen.getByTestId("total-debit")).toHaveTextContent("100.50");
    await userEvent.click(screen.getByRole("button", { name: /Save Entry/ }));
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(onSave.mock.calls[0]![0].lines).toEqual([
      { account_num: "626", debit: 100.5, credit: 0, tier_id: null, label: null, sort_order: 0 },
      { account_num: "530", debit: 0, credit: 100.5, tier_id: null, label: null, sort_order: 1 },
    ]);
  }, 20_000);

  // The entry balances in the totals, yet its second amount has lost its account.
  it.each([
    ["an amount whose account was erased", "100", "{Backspace}{Backspace}{Backspace}", "Line 2: an amount with no account"],
    ["an amount beyond the centimes held", "10000000000000", "", "Line 1: amounts go up to 9,999,999,999,999.99"],
    ["a third decimal, never rounded away", "0.335", "", "Line 1: amounts have at most two decimals"],
    ["two points, never counted as 0", "1.2.3", "", "Line 1: this amount cannot be read"],
  ])("names the line at fault: %s", async (_name, amount, erase, said) => {
    const onSave = vi.fn();
    render(<EntryForm onSave={onSave} onCancel={() => undefined} />);
    await userEvent.type(screen.getByPlaceholderText("Description of the entry..."), "Timbres");
    await userEvent.type(cell("Debit account 1"), "626");
    await userEvent.type(cell("Debit amount 1"), amount);
    await userEvent.type(cell("Credit account 2"), "530");
    await userEvent.type(cell("Credit amount 2"), amount);
    if (erase) await userEvent.type(cell("Credit account 2"), erase);
    expect(screen.getByRole("status")).not.toHaveTextContent("Balanced");
    expect(screen.getByRole("row", { name: said })).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: /Save Entry/ }));
    expect(screen.getByRole("alert")).toHaveTextContent(said);
    expect(onSave).not.toHaveBeenCalled();
  });

  it("shows a refused save's message for three seconds, always says why beside Save, and sends nothing", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
      const onSave = vi.fn();
      render(<EntryForm onSave={onSave} onCancel={() => undefined} />);
      expect(screen.getByRole("status")).toHaveTextContent("Unbalanced");
      expect(screen.getByRole("button", { name: /Save Entry/ })).toHaveAccessibleDescription("Label is required");
      await user.click(screen.getByRole("button", { name: /Save Entry/ }));
      expect(screen.getByRole("alert")).toHaveTextContent("Label is required");
      act(() => vi.advanceTimersByTime(2900));
      expect(screen.getByRole("alert")).toHaveTextContent("Label is required");
      act(() => vi.advanceTimersByTime(200));
      expect(screen.queryByRole("alert")).not.toBeInTheDocument();
      expect(screen.getByTestId("save-why")).toHaveTextContent("Label is required");
      await user.type(screen.getByPlaceholderText("Description of the entry..."), "x");
      expect(screen.getByTestId("save-why")).toHaveTextContent("Entry must be balanced");
      await user.click(screen.getByRole("button", { name: /Save Entry/ }));
      expect(screen.getByRole("alert")).toHaveTextContent("Entry must be balanced");
      expect(onSave).not.toHaveBeenCalled();
    } finally {
      vi.useRealTimers();
    }
  });

  it("401 offers the sample suppliers, and the sample's id is never sent", async () => {
    const onSave = vi.fn();
    render(<EntryForm onSave={onSave} onCancel={() => undefined} />);
    await userEvent.type(cell("Debit account 1"), "401");
    const box = screen.getByRole("textbox", { name: "Choose…" });
    await userEvent.click(box);
    expect(screen.getAllByRole("option")).toHaveLength(6);
    await userEvent.keyboard("aur{Enter}");
    await waitFor(() => expect(box).toHaveValue("Aurès Emballages"));
    await userEvent.type(cell("Debit amount 1"), "10");
    await userEvent.click(cell("Credit account 2"));
    await userEvent.keyboard("512");
    await userEvent.type(cell("Credit amount 2"), "10");
    await userEvent.type(screen.getByPlaceholderText("Description of the entry..."), "Achat");
    await userEvent.click(screen.getByRole("button", { name: /Save Entry/ }));
    expect(onSave.mock.calls[0]![0].lines[0]).toMatchObject({ account_num: "401", tier_id: null });
  });

  it("keeps two lines at least and removes a third", async () => {
    render(<EntryForm onSave={() => undefined} onCancel={() => undefined} />);
    await userEvent.click(cell("Debit account 2"));
    await userEvent.keyboard("{Shift>}{Backspace}{/Shift}");
    expect(screen.getAllByRole("row")).toHaveLength(3);
    await userEvent.click(screen.getByRole("button", { name: /Add Line/ }));
    await userEvent.click(screen.getByRole("button", { name: "Remove line 3" }));
    expect(screen.getAllByRole("row")).toHaveLength(3);
  });

  it("moves the lines up across a block of twenty rows when an earlier one is removed", async () => {
    render(<EntryForm onSave={() => undefined} onCancel={() => undefined} />);
    const add = screen.getByRole("button", { name: /Add Line/ });
    for (let i = 2; i < 23; i++) await userEvent.click(add);
    await userEvent.type(cell("Debit account 21"), "626");
    await userEvent.type(cell("Debit account 23"), "530");
    await userEvent.type(cell("Debit amount 23"), "7");
    expect(screen.getByTestId("total-debit")).toHaveTextContent("7.00");
    await userEvent.click(screen.getByRole("button", { name: "Remove line 1" }));
    expect(cell("Debit account 20")).toHaveValue("626");
    expect(cell("Debit account 21")).toHaveValue("");
    expect(cell("Debit account 22")).toHaveValue("530");
    expect(cell("Debit amount 22")).toHaveValue("7");
    expect(screen.queryByRole("textbox", { name: "Debit account 23" })).not.toBeInTheDocument();
  }, 20_000);
});
