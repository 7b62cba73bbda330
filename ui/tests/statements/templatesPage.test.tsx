import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createStore, Provider } from "jotai";
import "../../src/shell/i18n";
import { currentCompanyIdAtom } from "../../src/shell/session";
import { StatementTemplatesScreen } from "../../src/modules/ais/statementTemplates/StatementTemplatesScreen";
import { installFakeHost, type FakeHost } from "../support/fakeHost";

let host: FakeHost;
let calls: { method: string; path: string; body: unknown }[];
const stored = {
  id: "501",
  name: "G50 maison",
  report_type: "G50",
  rows: [
    { label: "CLASSES", formula: "", color: "#d97706", is_total: false, indent_level: 0, sort_order: 0 },
    { label: "Tiers", formula: "@classe(4)", color: "#d97706", is_total: false, indent_level: 1, sort_order: 1 },
    { label: "Sous", formula: "#4", color: "#7c3aed", is_total: true, indent_level: 1, sort_order: 2 },
  ],
};

beforeEach(() => {
  host = installFakeHost({ get_token: () => "tok" });
  calls = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const path = new URL(url).pathname.replace(/^.*\/api\/v1/, "");
      const method = init.method ?? "GET";
      calls.push({ method, path, body: typeof init.body === "string" ? JSON.parse(init.body) : undefined });
      if (method === "DELETE") return new Response(null, { status: 204 });
      const body = method === "GET" ? (path.endsWith("/501") ? stored : path.startsWith("/companies/2") ? [] : [stored]) : { id: "900", name: "x", report_type: "BILAN", rows: [] };
      return new Response(JSON.stringify(body), { status: 200 });
    }),
  );
});
afterEach(() => {
  host.uninstall();
  vi.unstubAllGlobals();
});

function renderPage(companyId = "1") {
  const store = createStore();
  store.set(currentCompanyIdAtom, companyId);
  render(
    <Provider store={store}>
      <StatementTemplatesScreen />
    </Provider>,
  );
}

describe("statement templates page", () => {
  it("lists the built-ins' structures and clones the balance sheet into 25 rows", async () => {
    renderPage();
    expect(screen.getByText("5 sect. · 20 lignes")).toBeInTheDocument();
    expect(screen.getByText("3 sect. · 11 lignes")).toBeInTheDocument();
    expect(screen.getByText("1 sect. · 8 lignes")).toBeInTheDocument();
    await userEvent.click(screen.getAllByTitle("Cloner ce modèle")[0]!);
    expect(screen.getByDisplayValue("Bilan SCF Standard (copie)")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Enregistrer" }));
    await waitFor(() => expect(screen.getByText("Bilan · Compte de résultat · G50")).toBeInTheDocument());
    const post = calls.find((c) => c.method === "POST")!;
    expect(Object.keys(post.body as object)).toEqual(["name", "report_type", "rows", "company_id"]);
    expect((post.body as { rows: unknown[] }).rows).toHaveLength(25);
  });

  it("edits with the header first, then the rows; a subtotal reads back as a total", async () => {
    renderPage();
    await userEvent.click(await screen.findByTitle("Modifier"));
    const name = await screen.findByDisplayValue("G50 maison");
    expect(screen.getAllByTitle("Changer le type").map((b) => b.textContent)).toEqual(["C", "Σ"]);
    await userEvent.type(name, " 2");
    await userEvent.click(screen.getByRole("button", { name: "Enregistrer" }));
    await waitFor(() => expect(calls.filter((c) => c.method === "PUT")).toHaveLength(2));
    const puts = calls.filter((c) => c.method === "PUT");
    expect(puts.map((c) => c.path)).toEqual(["/companies/1/statement-templates/501", "/companies/1/statement-templates/501/rows"]);
    expect(puts[0]!.body).toEqual({ name: "G50 maison 2", report_type: "G50" });
    expect((puts[1]!.body as { color: string }[]).map((r) => r.color)).toEqual(["#d97706", "#d97706", "#059669"]);
  });

  it("deletes after the dialog's confirmation; another company has its own empty list", async () => {
    renderPage();
    await userEvent.click(await screen.findByTitle("Supprimer"));
    const dialog = screen.getByRole("dialog");
    expect(dialog).toHaveTextContent("« G50 maison » sera définitivement supprimé.");
    await userEvent.click(within(dialog).getByRole("button", { name: "Supprimer" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
    expect(screen.getByText("Aucun modèle personnalisé")).toBeInTheDocument();
    expect(calls.at(-1)).toMatchObject({ method: "DELETE", path: "/companies/1/statement-templates/501" });
  });

  it("shows company 2 no templates", async () => {
    renderPage("2");
    expect(await screen.findByText("Aucun modèle personnalisé")).toBeInTheDocument();
  });
});
