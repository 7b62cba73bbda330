import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createStore, Provider } from "jotai";
import { MemoryRouter } from "react-router-dom";
import "../../src/shell/i18n";
import { i18n } from "../../src/shell/i18n";
import { currentCompanyIdAtom } from "../../src/shell/session";
import { StatementsScreen } from "../../src/modules/ais/statements/StatementsScreen";
import { today } from "../../src/kit/dates";
import { installFakeHost, type FakeHost } from "../support/fakeHost";

let host: FakeHost;
let gets: URL[];

const tbRow = (account_num: string, d: number, c: number) => ({
  account_num,
  account_name: `Compte ${account_num}`,
  total_debit: d,
  total_credit: c,
  solde_debit: Math.max(0, d - c),
  solde_credit: Math.max(0, c - d),
});
const trialBalance = {
  accounts: [tbRow("512", 1000, 0), tbRow("101", 0, 800), tbRow("700", 0, 500), tbRow("600", 300, 0)],
  totals: { total_debit: 1300, total_credit: 1300, solde_debit: 1300, solde_credit: 1300 },
  is_balanced: true,
};
const entry = (i: number) => ({
  id: i,
  date: "2026-03-10",
  label: `Écriture ${i}`,
  ref_code: null,
  entry_type: i === 1 ? "transfer" : "odd_type",
  created_by: null,
  total_debit: 10,
  total_credit: 10,
  lines: [],
});

const tierMovement = { date: "2026-03-05", entry_ref: "FA-9", label: "Achat", account_num: "401", account_name: null, debit: 0, credit: 1500, running_balance: -1500 };
const ledgerMovement = { date: "2026-03-05", entry_id: "9", entry_ref: "FA-9", entry_label: "Achat", counterparts: [], debit: 0, credit: 1500, running_balance: -1500 };

beforeEach(async () => {
  await i18n.changeLanguage("en");
  host = installFakeHost({ get_token: () => "tok" });
  gets = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string) => {
      const u = new URL(url);
      gets.push(u);
      if (u.pathname.endsWith("/tier-ledger/1")) return new Response(JSON.stringify({ error: "boom" }), { status: 500 });
      const body = u.pathname.endsWith("/tier-ledger")
        ? [
            { tier_id: "1", ref_code: "001", name: "Sétif Emballages", tier_type_id: "1", total_debit: 10, total_credit: 0, solde_debit: 10, solde_credit: 0 },
            { tier_id: "5", ref_code: "003", name: "Condor", tier_type_id: "2", total_debit: 0, total_credit: 1500, solde_debit: 0, solde_credit: 1500 },
          ]
        : u.pathname.endsWith("/tier-ledger/5")
          ? { tier_id: "5", tier_type: "Fournisseurs", movement_count: 1, closing_balance: -1500, movements: [tierMovement] }
          : u.pathname.endsWith("/ledger/512")
            ? { account_num: "512", account_name: "Compte 512", opening_balance: 0, total_debit: 0, total_credit: 1500, closing_balance: -1500, movement_count: 1, movements: [ledgerMovement] }
          : u.pathname.endsWith("/tier-types")
            ? [
                { id: "1", code: "CLT", name: "Clients", name_ar: null, name_en: "Customers", color: "#2563eb", default_account: "411" },
                { id: "2", code: "FRS", name: "Fournisseurs", name_ar: null, name_en: "Suppliers", color: null, default_account: "401" },
              ]
            : u.pathname.endsWith("/trial-balance")
        ? trialBalance
        : u.pathname.endsWith("/entries")
          ? { data: [entry(1), entry(2)], page: Number(u.searchParams.get("page")), limit: 50, total: 120 }
          : [];
      return new Response(JSON.stringify(body), { status: 200 });
    }),
  );
});
afterEach(() => {
  host.uninstall();
  vi.unstubAllGlobals();
});

function renderPage() {
  const store = createStore();
  store.set(currentCompanyIdAtom, "1");
  return render(
    <Provider store={store}>
      <MemoryRouter>
        <StatementsScreen />
      </MemoryRouter>
    </Provider>,
  );
}

async function pickDay(caption: string, day: string) {
  const field = within(screen.getByRole("group", { name: caption }));
  await userEvent.click(field.getByRole("button", { name: "Select date" }));
  await userEvent.click(field.getByRole("button", { name: day }));
}

/** Holds the answers to the requests whose address holds `part`; `asked` gives their release once one is asked. */
function holdAnswers(part: string) {
  let release: (() => void) | null = null;
  const answer = vi.mocked(fetch).getMockImplementation()!;
  vi.mocked(fetch).mockImplementation(async (url) => {
    if (String(url).includes(part)) await new Promise<void>((resolve) => (release = resolve));
    return answer(url);
  });
  return {
    asked: async () => {
      await waitFor(() => expect(release).not.toBeNull());
      return release!;
    },
  };
}

const asked = (path: string) => gets.filter((u) => u.pathname.endsWith(path)).map((u) => u.search);

describe("statements page", () => {
  it("pages the journal by 50 and starts a new period on page 1, asked once", async () => {
    renderPage();
    expect(await screen.findByText("1 / 3")).toBeInTheDocument();
    expect(screen.getByText("VIREMENT")).toBeInTheDocument();
    expect(screen.getByText("ODD_TYPE")).toHaveStyle({ color: "#6b7280" });
    await userEvent.click(screen.getByRole("button", { name: "→" }));
    await userEvent.click(await screen.findByRole("button", { name: "→" }));
    await screen.findByText("3 / 3");
    const year = new Date().getFullYear();
    gets = [];
    await pickDay("From", "15");
    await screen.findByText("1 / 3");
    expect(asked("/entries")).toEqual([`?from=${year}-01-15&to=${today()}&page=1&limit=50`]);
  });

  it("shows the filter dates as DD/MM/YYYY in the program's own field and sends a chosen day as ISO", async () => {
    const { container } = renderPage();
    const year = new Date().getFullYear();
    const [y, m, d] = today().split("-");
    const shown = (caption: string) => within(screen.getByRole("group", { name: caption })).getByRole("button", { name: "Date" });
    expect(shown("From")).toHaveTextContent(`01/01/${year}`);
    expect(shown("To")).toHaveTextContent(`${d}/${m}/${y}`);
    expect(container.querySelector('input[type="date"]')).toBeNull();
    await pickDay("From", "20");
    expect(shown("From")).toHaveTextContent(`20/01/${year}`);
    await waitFor(() => expect(asked("/entries").map((q) => new URLSearchParams(q).get("from"))).toContain(`${year}-01-20`));
    await userEvent.click(screen.getByRole("tab", { name: /Balance Sheet/ }));
    expect(shown("As of")).toHaveTextContent(`${d}/${m}/${y}`);
  });

  it("reloads the trial balance for the leaf toggle, never for the report language", async () => {
    renderPage();
    await userEvent.click(screen.getByRole("tab", { name: /Trial Balance/ }));
    await screen.findByText("Compte 512");
    await userEvent.click(screen.getByRole("button", { name: "Leaf accounts only" }));
    await screen.findByText("Compte 512");
    await userEvent.click(screen.getByRole("button", { name: "Leaf accounts only" }));
    await screen.findByText("Compte 512");
    await userEvent.click(screen.getByRole("button", { name: "AR" }));
    expect(await screen.findByText("المجموع")).toBeInTheDocument();
    expect(asked("/trial-balance").map((q) => new URLSearchParams(q).get("leaf"))).toEqual(["true", "false", "true"]);
  });

  it("balances the sheet with the result toggle and shows the income statement's result", async () => {
    renderPage();
    await userEvent.click(screen.getByRole("tab", { name: /Balance Sheet/ }));
    expect(await screen.findByTestId("bilan-status")).toHaveTextContent("Déséquilibré Δ 200,00");
    await userEvent.click(screen.getByRole("button", { name: "Calc Résultat" }));
    expect(screen.getByTestId("bilan-status")).toHaveTextContent("Équilibré (résultat inclus)");
    // The balances at the date, then its fiscal year's movements (calendar year: no fiscal year known).
    const asOf = today();
    expect(asked("/trial-balance").map((q) => [...new URLSearchParams(q)])).toEqual([
      [["date", asOf], ["leaf", "true"]],
      [["from", `${asOf.slice(0, 4)}-01-01`], ["date", asOf], ["leaf", "true"]],
    ]);
    await userEvent.click(screen.getByRole("tab", { name: /Income Statement/ }));
    await waitFor(() => expect(screen.getByTestId("tcr-result").textContent?.replace(/[\u202f\u00a0]/g, " ")).toContain("Résultat net 200,00"));
    expect(screen.getByText("BÉNÉFICE")).toBeInTheDocument();
    // The ground is on the cells, which would otherwise cover the row's.
    for (const cell of within(screen.getByTestId("tcr-result-line")).getAllByRole("cell")) expect(cell).toHaveStyle({ background: "#dcfce7" });
  });

  it.each([["FR"], ["EN"], ["AR"]])("shows each income statement line in its group's direction, a contrary one between parentheses (%s)", async (lang) => {
    const answer = vi.mocked(fetch).getMockImplementation()!;
    const lines = [tbRow("600", 55006, 0), tbRow("603", 0, 12500.5), tbRow("626", -5, 0), tbRow("700", 0, 60000)];
    vi.mocked(fetch).mockImplementation(async (url) =>
      String(url).includes("/trial-balance") ? new Response(JSON.stringify({ ...trialBalance, accounts: lines }), { status: 200 }) : answer(url),
    );
    renderPage();
    await userEvent.click(screen.getByRole("tab", { name: /Income Statement/ }));
    await userEvent.click(await screen.findByRole("button", { name: lang }));
    const amountOf = (text: string) => {
      const row = screen.getAllByRole("row").find((candidate) => candidate.textContent?.includes(text))!;
      return within(row).getAllByRole("cell").at(-1)!.textContent!.replace(/[\u202f\u00a0]/g, " ");
    };
    await waitFor(() => expect(amountOf("Compte 603")).toBe("(12 500,50)"));
    expect(amountOf("Compte 600")).toBe("55 006,00");
    expect(amountOf("Compte 626")).toBe("(5,00)");
    // The lines add up to their group: 55,006.00 − 12,500.50.
    expect(amountOf("(2)")).toBe("42 505,50");
  });

  it("never shows another period's journal under this one, not even beside a failure", async () => {
    renderPage();
    expect(await screen.findByText("Écriture 1")).toBeInTheDocument();
    const answer = vi.mocked(fetch).getMockImplementation()!;
    vi.mocked(fetch).mockImplementation(async (url) =>
      String(url).includes("/entries?") ? new Response(JSON.stringify({ error: "Serveur indisponible" }), { status: 503 }) : answer(url),
    );
    await pickDay("From", "3");
    expect(await screen.findByRole("alert")).toHaveTextContent("Serveur indisponible");
    expect(screen.queryByText("Écriture 1")).toBeNull();
    expect(screen.queryByTestId("journal-count")).toBeNull();
  });

  it("opens a third party's movements of this period only, never those of the period left", async () => {
    renderPage();
    await userEvent.click(screen.getByRole("tab", { name: /Third-Party Balance/ }));
    await userEvent.click(await screen.findByText("Condor"));
    expect(await screen.findByText("FA-9")).toBeInTheDocument();
    const held = holdAnswers("/tier-ledger/5?");
    await pickDay("From", "3");
    const condor = await screen.findByText("Condor");
    expect(screen.queryByText("FA-9")).toBeNull();
    await userEvent.click(condor);
    const release = await held.asked();
    expect(screen.queryByText("FA-9")).toBeNull();
    release();
    expect(await screen.findByText("FA-9")).toBeInTheDocument();
  });

  it("shows and exports the third-party balances only once those held are the period's", async () => {
    renderPage();
    await userEvent.click(screen.getByRole("tab", { name: /Third-Party Balance/ }));
    const excel = () => screen.getByRole("button", { name: /Excel/ });
    await waitFor(() => expect(excel()).toBeEnabled());
    const held = holdAnswers("/tier-ledger?");
    await pickDay("From", "3");
    // The earlier period's balances, and their export, are gone while this period's come.
    await waitFor(() => expect(screen.queryByRole("button", { name: /Excel/ })).toBeNull());
    expect(screen.queryByText("Condor")).toBeNull();
    const release = await held.asked();
    release();
    await waitFor(() => expect(excel()).toBeEnabled());
  });

  it.each([
    ["journal", "2026-03-10", async () => {}],
    [
      "general ledger",
      "2026-03-05",
      async () => {
        await userEvent.click(screen.getByRole("tab", { name: /General Ledger/ }));
        await userEvent.click(screen.getByRole("button", { name: "Détail" }));
        await screen.findByRole("option", { name: /^512/ });
        await userEvent.selectOptions(screen.getByRole("combobox", { name: "Sélectionner un compte…" }), "512");
      },
    ],
    [
      "third-party",
      "2026-03-05",
      async () => {
        await userEvent.click(screen.getByRole("tab", { name: /Third-Party Balance/ }));
        await userEvent.click(await screen.findByText("Condor"));
      },
    ],
  ])("the %s view shows a movement of %s as DD/MM/YYYY", async (_view, day, open) => {
    renderPage();
    await open();
    const [year, month, date] = day.split("-");
    expect((await screen.findAllByText(`${date}/${month}/${year}`)).length).toBeGreaterThan(0);
    expect(screen.queryByText(day)).not.toBeInTheDocument();
  });

  it("opens a third party's movements and says when they cannot be loaded", async () => {
    renderPage();
    await userEvent.click(screen.getByRole("tab", { name: /Third-Party Balance/ }));
    await userEvent.click(await screen.findByRole("button", { name: /Fournisseurs 1/ }));
    expect(screen.getByText(/→ 401/)).toBeInTheDocument();
    await userEvent.click(screen.getByText("Condor"));
    expect((await screen.findByTestId("tier-closing")).textContent!.replace(/[\u202f\u00a0]/g, " ")).toBe("Solde: 1 500,00 C");
    await userEvent.click(screen.getByRole("button", { name: /Tous 2/ }));
    await userEvent.click(screen.getByText("Sétif Emballages"));
    expect(await screen.findByText("Aucune donnée")).toBeInTheDocument();
  });
});
