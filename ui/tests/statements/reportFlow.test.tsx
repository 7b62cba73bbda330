import { act, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createStore, Provider } from "jotai";
import type { ReactNode } from "react";
import "../../src/shell/i18n";
import { i18n } from "../../src/shell/i18n";
import { currentCompanyIdAtom } from "../../src/shell/session";
import { fiscalYearsAtom } from "../../src/modules/ais/stores";
import { MakeReportModal } from "../../src/modules/ais/statements/report/MakeReportModal";
import { ReportList } from "../../src/modules/ais/statements/report/ReportList";
import { statementMatches } from "../../src/modules/ais/statements/report/reportListRules";
import { reportFileBase } from "../../src/modules/ais/statements/report/reportValues";
import { reportUploadForm } from "../../src/modules/ais/statements/report/reportUploadForm";
import { ReportViewer } from "../../src/modules/ais/statements/report/ReportViewer";
import {
  currentStatementAtom,
  deleteStatementAtom,
  generateStatementAtom,
  openStatementAtom,
  statementsAtom,
} from "../../src/modules/ais/statements/report/statements.store";
import { installFakeHost, type FakeHost } from "../support/fakeHost";
import { g50 } from "./reportFixtures";

type Call = { url: string; method: string; body: unknown };
let calls: Call[];
let answers: ((call: Call) => Response)[];

function answerJson(value: unknown, status = 200) {
  return () => new Response(JSON.stringify(value), { status, headers: { "Content-Type": "application/json" } });
}

let host: FakeHost;
beforeEach(() => {
  host = installFakeHost({ get_token: () => "tok" });
  calls = [];
  answers = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const call = { url: String(url), method: init.method ?? "GET", body: typeof init.body === "string" ? JSON.parse(init.body) : init.body };
      calls.push(call);
      // Reads (the fiscal years) answer an empty list; writes take the queued answers.
      const next = call.method === "GET" ? answerJson([]) : answers.shift();
      return next ? next(call) : new Response(null, { status: 204 });
    }),
  );
});
afterEach(() => {
  host.uninstall();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

let seq = 0;
const statement = (report_type: string, fiscal_year: number, month?: number) => ({
  id: String(++seq),
  report_type,
  fiscal_year,
  month: month ?? null,
  generated_at: "2026-03-31T10:00:00Z",
  data: report_type === "BILAN" ? { actif: [], passif: [] } : [],
});

function storeFor(companyId = "1") {
  const store = createStore();
  store.set(currentCompanyIdAtom, companyId);
  return store;
}
const wrap = (store: ReturnType<typeof createStore>) => ({ children }: { children: ReactNode }) => <Provider store={store}>{children}</Provider>;

describe("report store", () => {
  it("lists newest first and clears the current statement only when it is deleted", async () => {
    const store = storeFor();
    const first = statement("BILAN", 2025);
    const second = statement("G50", 2025, 3);
    answers.push(answerJson(first), answerJson(second));
    await store.set(generateStatementAtom, { companyId: "1", payload: { report_type: "BILAN", fiscal_year: 2025 } });
    await store.set(generateStatementAtom, { companyId: "1", payload: { report_type: "G50", fiscal_year: 2025, month: 3 } });
    expect(store.get(statementsAtom).map((s) => s.id)).toEqual([second.id, first.id]);
    await store.set(deleteStatementAtom, { companyId: "1", id: first.id });
    expect(store.get(currentStatementAtom)?.id).toBe(second.id);
    await store.set(deleteStatementAtom, { companyId: "1", id: second.id });
    expect(store.get(currentStatementAtom)).toBeNull();
    expect(calls.map((c) => [c.method, c.url.replace(/^.*\/api\/v1/, "")])).toEqual([
      ["POST", "/companies/1/statements"],
      ["POST", "/companies/1/statements"],
      ["DELETE", `/companies/1/statements/${first.id}`],
      ["DELETE", `/companies/1/statements/${second.id}`],
    ]);
  });

  it("shows another company nothing and drops an answer that arrives after the switch", async () => {
    const store = storeFor();
    answers.push(answerJson(statement("TCR", 2026)));
    await store.set(generateStatementAtom, { companyId: "1", payload: { report_type: "TCR", fiscal_year: 2026 } });
    store.set(currentCompanyIdAtom, "2");
    expect(store.get(statementsAtom)).toEqual([]);
    expect(store.get(currentStatementAtom)).toBeNull();
    let release: (() => void) | undefined;
    const late = statement("BILAN", 2026);
    vi.mocked(fetch).mockImplementationOnce(
      () => new Promise<Response>((resolve) => (release = () => resolve(new Response(JSON.stringify(late), { status: 201 })))),
    );
    const pending = store.set(generateStatementAtom, { companyId: "2", payload: { report_type: "BILAN", fiscal_year: 2026 } });
    store.set(currentCompanyIdAtom, "1");
    await vi.waitFor(() => expect(release).toBeTypeOf("function"));
    release!();
    await pending;
    expect(store.get(statementsAtom).map((s) => s.report_type)).toEqual(["TCR"]);
  });
});

describe("opening a statement", () => {
  it("shows a failed fetch on the export card, never the statement opened before", async () => {
    const store = storeFor();
    answers.push(answerJson(statement("G50", 2026, 3)));
    await store.set(generateStatementAtom, { companyId: "1", payload: { report_type: "G50", fiscal_year: 2026, month: 3 } });
    render(<ReportViewer viewTab="exporter" />, { wrapper: wrap(store) });
    expect(screen.getByRole("button", { name: /PDF/ })).toBeInTheDocument();
    vi.mocked(fetch).mockImplementationOnce(async () => new Response(JSON.stringify({ error: "Statement not found" }), { status: 404 }));
    await act(() => store.set(openStatementAtom, { companyId: "1", id: "404" }));
    expect(screen.getByRole("alert")).toHaveTextContent("Statement not found");
    expect(screen.queryByRole("button", { name: /PDF|DMS/ })).toBeNull();
    expect(store.get(currentStatementAtom)).toBeNull();
  });

  it("keeps the newest of two opens, the older one stopped", async () => {
    const store = storeFor();
    const late: (() => void)[] = [];
    // Each open is answered with the statement it asked for, once let go; a given-up one rejects as a real fetch does.
    vi.mocked(fetch).mockImplementation(
      (input, init) =>
        new Promise<Response>((resolve, reject) => {
          const id = String(input).split("/").at(-1);
          init?.signal?.addEventListener("abort", () => reject(init.signal?.reason));
          late.push(() => resolve(new Response(JSON.stringify({ ...statement("TCR", 2026), id }), { status: 200 })));
        }),
    );
    const first = store.set(openStatementAtom, { companyId: "1", id: "a" });
    const second = store.set(openStatementAtom, { companyId: "1", id: "b" });
    // Settled with no answer given: it was stopped.
    await first;
    await vi.waitFor(() => expect(late.length).toBeGreaterThan(0));
    for (const answer of late) answer();
    await second;
    expect(store.get(currentStatementAtom)?.id).toBe("b");
  });
});

describe("report list search", () => {
  const months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];
  const list = [statement("G50", 2026, 3), statement("BILAN", 2025), statement("TCR", 2026)];
  it.each([
    ["mar", "all", ["G50"]],
    ["2025", "all", ["BILAN"]],
    ["bil", "all", ["BILAN"]],
    ["  ", "TCR", ["TCR"]],
    ["", "all", ["G50", "BILAN", "TCR"]],
  ])("%j with %s keeps %j", (search, type, kept) => {
    expect(list.filter((s) => statementMatches(s, search, type, months)).map((s) => s.report_type)).toEqual(kept);
  });

  it("asks before deleting and deletes on yes", async () => {
    await i18n.changeLanguage("en");
    const store = storeFor();
    answers.push(answerJson(statement("G50", 2026, 3)));
    await store.set(generateStatementAtom, { companyId: "1", payload: { report_type: "G50", fiscal_year: 2026, month: 3 } });
    const confirm = vi.spyOn(window, "confirm").mockReturnValueOnce(false).mockReturnValueOnce(true);
    render(<ReportList />, { wrapper: wrap(store) });
    const row = screen.getByText("Mar 2026").closest("tr")!;
    expect(within(row).getByText("31/03/2026")).toBeInTheDocument();
    await userEvent.click(within(row).getByTitle("Supprimer"));
    expect(confirm).toHaveBeenLastCalledWith("Delete this report (G50 2026)?");
    expect(store.get(statementsAtom)).toHaveLength(1);
    await userEvent.click(within(row).getByTitle("Supprimer"));
    await waitFor(() => expect(store.get(statementsAtom)).toHaveLength(0));
    expect(screen.getByText("No reports generated")).toBeInTheDocument();
  });
});

describe("generation dialog", () => {
  it("posts type, year and month in order, taking the first fiscal year", async () => {
    const store = storeFor();
    store.set(fiscalYearsAtom, [{ id: "10", year: 2024 }, { id: "11", year: 2025 }] as never);
    answers.push(answerJson(statement("G50", 2024, 3), 201));
    const onGenerated = vi.fn();
    const onClose = vi.fn();
    render(<MakeReportModal open onClose={onClose} onGenerated={onGenerated} />, { wrapper: wrap(store) });
    const dialog = screen.getByRole("dialog");
    await userEvent.click(within(dialog).getByRole("radio", { name: /G50/ }));
    await userEvent.selectOptions(within(dialog).getByRole("combobox", { name: "Mois" }), "3");
    expect(within(dialog).getByRole("combobox", { name: "Exercice fiscal" })).toHaveValue("2024");
    await userEvent.click(within(dialog).getByRole("button", { name: "Générer le G50" }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(JSON.stringify(calls[0]!.body)).toBe('{"report_type":"G50","fiscal_year":2024,"month":3}');
    expect(onGenerated).toHaveBeenCalledWith(String(seq));
  });

  it.each([
    [() => new Response(JSON.stringify({ error: "No fiscal year 2026 for this company" }), { status: 400 }), "No fiscal year 2026 for this company"],
    [() => new Response(null, { status: 500 }), "HTTP 500"],
  ])("shows the server's failure text", async (answer, text) => {
    const store = storeFor();
    answers.push(answer as never);
    render(<MakeReportModal open />, { wrapper: wrap(store) });
    await waitFor(() => expect(calls.some((c) => c.url.endsWith("/fiscal-years"))).toBe(true));
    await userEvent.click(screen.getByRole("button", { name: "Générer le Bilan" }));
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    const post = calls.find((c) => c.method === "POST")!;
    expect(post.body).toEqual({ report_type: "BILAN", fiscal_year: new Date().getFullYear() });
  });
});

describe("report file names", () => {
  it.each([
    [{ name: "SARL Atlas Distribution" }, { report_type: "G50", fiscal_year: 2025, month: 3 }, "SARL_Atlas_Distribution_G50_2025_03"],
    [{ name: "EURL  Oran Agro" }, { report_type: "BILAN", fiscal_year: 2026, month: null }, "EURL_Oran_Agro_BILAN_2026"],
    [{ name: 'A/B: "C"?<D>|E*' }, { report_type: "TCR", fiscal_year: 2026 }, "A_B___C___D__E__TCR_2026"],
    [null, { report_type: "TCR", fiscal_year: 2026 }, "Entreprise_TCR_2026"],
  ] as const)("%j → %s", (company, s, base) => {
    expect(reportFileBase(company as never, s as never)).toBe(base);
  });
});

describe("filing a report", () => {
  const form = (over: Partial<Parameters<typeof reportUploadForm>[0]> = {}) =>
    reportUploadForm({
      companyName: "SARL Atlas Distribution",
      title: "G50",
      statement: g50(),
      file: new Blob(["%PDF"], { type: "application/pdf" }),
      fileName: "SARL_Atlas_Distribution_G50_2026_03.pdf",
      previews: { thumb: "data:image/png;base64,AA", full: "data:image/jpeg;base64,BB" },
      ...over,
    });

  it("puts the fields in order", () => {
    const sent = form();
    expect([...sent.keys()]).toEqual(["file", "title", "doc_type", "thumb_b64", "preview_full", "custom_fields"]);
    expect(sent.get("title")).toBe("SARL Atlas Distribution — G50 2026");
    expect((sent.get("file") as File).name).toBe("SARL_Atlas_Distribution_G50_2026_03.pdf");
    expect(JSON.parse(sent.get("custom_fields") as string)).toEqual({
      ref: "7",
      date: "2026-12-15T10:00:00Z",
      company: "SARL Atlas Distribution",
      report_type: "G50",
      fiscal_year: 2026,
      month: 3,
    });
  });

  it("leaves the month out for a yearly statement", () => {
    const sent = form({ statement: { ...g50(), month: null } });
    expect(JSON.parse(sent.get("custom_fields") as string)).not.toHaveProperty("month");
  });
});

// Keeps act() warnings from a resolved promise after unmount out of the output.
afterEach(async () => {
  await act(async () => {});
});
