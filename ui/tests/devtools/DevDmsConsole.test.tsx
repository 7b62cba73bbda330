import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { DevDmsConsole } from "../../src/devtools/dmsConsole";

type Route = (init: RequestInit | undefined) => { status: number; body?: unknown };

/** A small fake ERP server: answers by "METHOD path", records every request. */
function fakeServer(routes: Record<string, Route>) {
  const requests: { key: string; init?: RequestInit }[] = [];
  const fetcher = vi.fn(async (input: RequestInfo | URL, init?: RequestInit) => {
    const url = new URL(String(input));
    const key = `${init?.method ?? "GET"} ${url.pathname}`;
    requests.push({ key, init });
    const route = routes[key];
    const answer = route ? route(init) : { status: 404, body: "not found" };
    if (answer.status === 204) return new Response(null, { status: 204 });
    return new Response(typeof answer.body === "string" ? answer.body : JSON.stringify(answer.body ?? null), { status: answer.status });
  });
  vi.stubGlobal("fetch", fetcher);
  return requests;
}

const DMS = "/api/v1/companies/1/dms";
const signedInRoutes = (extra: Record<string, Route> = {}): Record<string, Route> => ({
  "POST /api/auth/login": (init) =>
    JSON.parse(init?.body as string).password === "good" ? { status: 200, body: { token: "tok-123" } } : { status: 401, body: { error: "no" } },
  "GET /api/v1/companies": () => ({ status: 200, body: [{ id: "1", name: "SARL Atlas" }] }),
  [`GET ${DMS}/tags`]: () => ({ status: 200, body: [] }),
  [`GET ${DMS}/clients`]: () => ({ status: 200, body: [] }),
  [`GET ${DMS}/documents`]: () => ({ status: 200, body: [{ id: "d1", title: "Facture 12", doc_type: "invoice", size_bytes: 2048, created_at: "2024-05-01T10:00:00Z", tags: [], mime_type: "application/pdf" }] }),
  ...extra,
});

async function signInAndOpenCompany(password = "good") {
  render(<DevDmsConsole />);
  await userEvent.type(screen.getByLabelText("Email"), "admin@vesk.dz");
  await userEvent.type(screen.getByLabelText("Password"), password);
  await userEvent.click(screen.getByRole("button", { name: "Login" }));
}

describe("DevDmsConsole", () => {
  beforeEach(() => localStorage.clear());
  afterEach(() => vi.unstubAllGlobals());

  it("reports a refused sign-in as invalid credentials", async () => {
    fakeServer(signedInRoutes());
    await signInAndOpenCompany("bad");
    expect(await screen.findByText("Invalid credentials")).toBeInTheDocument();
  });

  it("sends no credentials to a plain-http server off this computer", async () => {
    const requests = fakeServer(signedInRoutes());
    render(<DevDmsConsole />);
    await userEvent.type(screen.getByLabelText("Server address"), "http://erp.example.dz");
    await userEvent.click(screen.getByRole("button", { name: "Login" }));
    expect(await screen.findByText(/must use https/)).toBeInTheDocument();
    expect(requests).toEqual([]);
    expect(localStorage.getItem("dms_base")).toBe("http://erp.example.dz");
  });

  it("signs in, keeps the token in memory only, and opens the chosen company", async () => {
    const requests = fakeServer(signedInRoutes());
    await signInAndOpenCompany();
    await userEvent.click(await screen.findByRole("button", { name: /SARL Atlas/ }));
    expect(await screen.findByText("Facture 12")).toBeInTheDocument();
    expect(screen.getByText("01/05/2024")).toBeInTheDocument();
    expect(localStorage.getItem("dms_company")).toBe("1");
    expect(Object.values(localStorage).join(" ")).not.toContain("tok-123");
    expect(localStorage.getItem("dev_token")).toBeNull();
    const documents = requests.find((request) => request.key === `GET ${DMS}/documents`);
    expect((documents?.init?.headers as Record<string, string>).Authorization).toBe("Bearer tok-123");
    await userEvent.click(screen.getByRole("button", { name: "Logout" }));
    expect(screen.getByRole("heading", { name: "DMS Login" })).toBeInTheDocument();
    expect(localStorage.getItem("dms_company")).toBeNull();
  });

  it("shows the company list failure", async () => {
    fakeServer(signedInRoutes({ "GET /api/v1/companies": () => ({ status: 500, body: "boom" }) }));
    await signInAndOpenCompany();
    expect(await screen.findByText("Failed to load companies")).toBeInTheDocument();
  });

  it("refuses an upload without title or file and sends nothing", async () => {
    const requests = fakeServer(signedInRoutes());
    await signInAndOpenCompany();
    await userEvent.click(await screen.findByRole("button", { name: /SARL Atlas/ }));
    await userEvent.click(screen.getByRole("button", { name: "Upload" }));
    await userEvent.click(screen.getByRole("button", { name: "Upload" }));
    expect(await screen.findByText("Title and file required")).toBeInTheDocument();
    expect(requests.some((request) => request.key === `POST ${DMS}/documents`)).toBe(false);
  });

  it.each([
    ["javascript:alert(document.cookie)", "Download failed: unsafe download address"],
    ["http://files.example.com/d1", "Download failed: unsafe download address"],
  ])("does not open the download address %s", async (url, message) => {
    fakeServer(
      signedInRoutes({
        [`GET ${DMS}/documents/d1`]: () => ({ status: 200, body: { id: "d1", title: "Facture 12", doc_type: "invoice", size_bytes: 2048, created_at: "2024-05-01", tags: [], custom_fields: {}, file_key: "k1" } }),
        [`GET ${DMS}/documents/d1/download`]: () => ({ status: 200, body: { url } }),
      }),
    );
    const opened = vi.spyOn(window, "open").mockImplementation(() => null);
    await signInAndOpenCompany();
    await userEvent.click(await screen.findByRole("button", { name: /SARL Atlas/ }));
    await userEvent.click(await screen.findByTestId("dms-doc"));
    await userEvent.click(await screen.findByRole("button", { name: "Download" }));
    expect(await screen.findByText(message)).toBeInTheDocument();
    await waitFor(() => expect(opened).not.toHaveBeenCalled());
  });

  it("saves the bytes of a safe address as a download, without a new window or the token", async () => {
    const requests = fakeServer(
      signedInRoutes({
        [`GET ${DMS}/documents/d1`]: () => ({ status: 200, body: { id: "d1", title: "Facture 12.pdf", doc_type: "invoice", size_bytes: 8, created_at: "2024-05-01", tags: [], custom_fields: {}, file_key: "k1", mime_type: "application/pdf" } }),
        [`GET ${DMS}/documents/d1/download`]: () => ({ status: 200, body: { url: "http://127.0.0.1:8787/files/grant-1" } }),
        "GET /files/grant-1": () => ({ status: 200, body: "%PDF-1.4" }),
      }),
    );
    const opened = vi.spyOn(window, "open").mockImplementation(() => null);
    const clicked: string[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      clicked.push(this.download);
    });
    await signInAndOpenCompany();
    await userEvent.click(await screen.findByRole("button", { name: /SARL Atlas/ }));
    await userEvent.click(await screen.findByTestId("dms-doc"));
    await userEvent.click(await screen.findByRole("button", { name: "Download" }));
    await waitFor(() => expect(clicked).toEqual(["Facture 12.pdf"]));
    expect(opened).not.toHaveBeenCalled();
    const file = requests.find((request) => request.key === "GET /files/grant-1");
    expect(new Headers(file?.init?.headers).has("Authorization")).toBe(false);
  });
});
