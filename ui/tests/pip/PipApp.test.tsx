import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { installFakeHost, type FakeHost } from "../support/fakeHost";
import { PipApp } from "../../src/pip/viewer/PipApp";

vi.mock("../../src/modules/dms/lib/documentWorker", () => ({
  readWordHtml: async () =>
    '<h1>Contrat</h1><p onclick="steal()">Texte<script>steal()</script></p><a href="javascript:steal()">lien</a><a href="https://example.dz">site</a><img src="https://tracker.example/p.png">',
}));

const docs = [
  { id: "2", clientId: "", clientName: "", title: "Reçu caisse 0042.png", mimeType: "image/png", thumb: null },
  { id: "1", clientId: "c2", clientName: "Oran", title: "Facture.pdf", mimeType: "application/pdf", thumb: null },
];
const payload = (extra: object = {}) => ({ docs, currentId: "2", token: "tok-1", companyId: "1", baseUrl: "https://elsewhere.example/api/v1", clients: [], ...extra });

let host: FakeHost;
let prefs: Record<string, unknown>;
let fetchMock: ReturnType<typeof vi.fn>;
const revoked: string[] = [];

function setup(options: { prefs?: Record<string, unknown>; scale?: number; token?: string | null; shown?: boolean } = {}) {
  prefs = options.prefs ?? {};
  host = installFakeHost({
    get_ui_prefs: () => prefs,
    save_ui_pref: ({ key, value }) => {
      prefs[key as string] = value;
      return true;
    },
    get_token: () => (options.token === undefined ? "tok-1" : options.token),
    "plugin:window|scale_factor": () => options.scale ?? 1,
    "plugin:window|set_size": () => null,
    "plugin:window|set_always_on_top": () => null,
    "plugin:window|set_position": () => null,
    "plugin:window|current_monitor": () => null,
    hide_pip_window: () => null,
    is_pip_visible: () => options.shown ?? false,
  });
}

beforeEach(() => {
  let n = 0;
  revoked.length = 0;
  fetchMock = vi.fn(async () => new Response("png", { status: 200 }));
  vi.stubGlobal("fetch", fetchMock);
  URL.createObjectURL = vi.fn(() => `blob:pip/${++n}`);
  URL.revokeObjectURL = vi.fn((url: string) => void revoked.push(url));
});
afterEach(() => {
  host.uninstall();
  vi.unstubAllGlobals();
});

const calls = (cmd: string) => host.calls.filter((call) => call.cmd === cmd);
/** The reads of documents' files, without the questions about the documents themselves. */
const rawCalls = () => fetchMock.mock.calls.filter(([url]) => String(url).includes("/raw"));
const title = () => screen.getByTestId("pip-title").textContent;

describe("the viewer page", () => {
  it("shows a live payload's document, fetched from the built-in server with the current token, and never stores the token", async () => {
    setup();
    render(<PipApp />);
    await waitFor(() => expect(calls("get_ui_prefs")).toHaveLength(1));
    await act(() => host.push("pip:load", payload()));
    await waitFor(() => expect(title()).toBe("Reçu caisse 0042.png"));
    // The shown document, then the next one fetched ahead.
    await waitFor(() => expect(rawCalls()).toHaveLength(2));
    const [url, init] = rawCalls()[0] as [string, RequestInit];
    expect(url).toBe("http://127.0.0.1:8787/api/v1/companies/1/dms/documents/2/raw?size=full");
    expect(new Headers(init.headers).get("Authorization")).toBe("Bearer tok-1");
    expect(prefs.pip_auth).toEqual({ token: "", companyId: "1", baseUrl: "https://elsewhere.example/api/v1" });
    expect(JSON.stringify(prefs)).not.toContain("tok-1");

    await act(() => host.push("pip:load", { ...payload(), docs: [] }));
    expect(title()).toBe("Reçu caisse 0042.png");
    fireEvent.click(screen.getByRole("button", { name: "Next" }));
    expect(title()).toBe("Facture.pdf");
    fireEvent.click(screen.getByRole("button", { name: "Next" }));
    expect(title()).toBe("Reçu caisse 0042.png");
  });

  it("a stored list read at start does not replace a live one that came first", async () => {
    setup({ prefs: { pip_docs: payload({ docs: [docs[1]], currentId: "1", token: "" }), pip_auth: { token: "", companyId: "1", baseUrl: "" } } });
    let release: () => void = () => undefined;
    host.on("get_ui_prefs", () => new Promise((done) => (release = () => done(prefs))));
    render(<PipApp />);
    await waitFor(() => expect(calls("get_ui_prefs")).toHaveLength(1));
    await act(() => host.push("pip:load", payload()));
    await act(async () => release());
    await waitFor(() => expect(calls("save_ui_pref").length).toBeGreaterThan(0));
    expect(title()).toBe("Reçu caisse 0042.png");
  });

  it("starts from the stored list and company, reading nothing while hidden, then fetching with the token asked once when shown", async () => {
    setup({ prefs: { pip_docs: payload({ token: "" }), pip_auth: { token: "", companyId: "1", baseUrl: "" } } });
    render(<PipApp />);
    await waitFor(() => expect(title()).toBe("Reçu caisse 0042.png"));
    expect(fetchMock).not.toHaveBeenCalled();
    await act(() => host.push("pip:visibility", true));
    await waitFor(() => expect(rawCalls()).toHaveLength(2));
    expect(calls("get_token")).toHaveLength(1);
    // Hidden again, it lets go of what it read.
    await screen.findByRole("img", { name: "Reçu caisse 0042.png" });
    await act(() => host.push("pip:visibility", false));
    await waitFor(() => expect(revoked).toEqual(["blob:pip/1"]));
  });

  it("loaded again while its window is already shown, which it was not told, shows the stored list's document", async () => {
    setup({ prefs: { pip_docs: payload({ token: "" }), pip_auth: { token: "", companyId: "1", baseUrl: "" } }, shown: true });
    render(<PipApp />);
    await screen.findByRole("img", { name: "Reçu caisse 0042.png" });
    expect(calls("get_token")).toHaveLength(1);
  });

  it("loaded again before the live list reached it, starts from the stored list with that list's company", async () => {
    setup({ prefs: { pip_docs: payload({ token: "" }) } });
    render(<PipApp />);
    await waitFor(() => expect(title()).toBe("Reçu caisse 0042.png"));
    await act(() => host.push("pip:visibility", true));
    await waitFor(() => expect(rawCalls()).toHaveLength(2));
    expect((rawCalls()[0] as [string])[0]).toBe("http://127.0.0.1:8787/api/v1/companies/1/dms/documents/2/raw?size=full");
    expect(title()).toBe("Reçu caisse 0042.png");
  });

  it("fetches nothing without a token", async () => {
    setup({ token: null });
    render(<PipApp />);
    await act(() => host.push("pip:load", payload()));
    await waitFor(() => expect(calls("get_token")).toHaveLength(1));
    expect(fetchMock).not.toHaveBeenCalled();
    expect(screen.getByText("loading…")).toBeInTheDocument();
  });

  it("shows the server's status when the bytes cannot be fetched", async () => {
    setup();
    // The file is missing but the document is still there: nothing says it was deleted.
    fetchMock.mockImplementation(async (url: string) => new Response("{}", { status: url.includes("/raw") ? 404 : 200 }));
    render(<PipApp />);
    await act(() => host.push("pip:load", payload()));
    expect(await screen.findByText("HTTP 404")).toBeInTheDocument();
    expect(screen.queryByTestId("pip-notice")).toBeNull();
  });

  it.each([
    ["a read that failed", () => fetchMock.mockResolvedValueOnce(new Response("{}", { status: 200 })).mockResolvedValueOnce(new Response("{}", { status: 500 }))],
    ["a read made without a session", () => host.on("get_token", () => null)],
  ])("reads the shown document again when opened again after %s", async (_case, failFirst) => {
    setup();
    failFirst();
    render(<PipApp />);
    await act(() => host.push("pip:load", payload()));
    const raws = () => fetchMock.mock.calls.filter(([url]) => String(url).endsWith("/documents/2/raw?size=full")).length;
    await waitFor(() => expect(calls("get_token").length).toBeGreaterThan(0));
    host.on("get_token", () => "tok-1");
    const before = raws();
    await act(() => host.push("pip:load", payload()));
    await waitFor(() => expect(raws()).toBe(before + 1));
    expect(await screen.findByRole("img", { name: "Reçu caisse 0042.png" })).toBeInTheDocument();
    expect(screen.queryByText("HTTP 500")).toBeNull();
  });

  it("says a picture it cannot draw cannot be shown, not a broken picture", async () => {
    setup();
    render(<PipApp />);
    await act(() => host.push("pip:load", payload()));
    fireEvent.error(await screen.findByRole("img", { name: "Reçu caisse 0042.png" }));
    expect(await screen.findByText("This picture cannot be shown: its file is damaged or too large to draw.")).toBeInTheDocument();
    expect(screen.queryByRole("img", { name: "Reçu caisse 0042.png" })).toBeNull();
  });

  it("says so when the server no longer has the shown document, and shows the next one", async () => {
    setup();
    fetchMock.mockImplementation(async (url: string) => new Response("{}", { status: url.includes("/documents/2") ? 404 : 200 }));
    render(<PipApp />);
    await act(() => host.push("pip:load", payload()));
    expect((await screen.findByTestId("pip-notice")).textContent).toBe("This document was deletedReçu caisse 0042.png");
    expect(fetchMock.mock.calls.map(([url]) => String(url))).toContain("http://127.0.0.1:8787/api/v1/companies/1/dms/documents/2");
    await waitFor(() => expect(title()).toBe("Facture.pdf"));
    fireEvent.click(screen.getByRole("button", { name: "Next" }));
    expect(title()).toBe("Facture.pdf");
    expect(screen.queryByTestId("pip-notice")).toBeNull();
  });

  it("drops the documents the main window says were deleted in its company, down to the empty view", async () => {
    setup();
    render(<PipApp />);
    await act(() => host.push("pip:load", payload()));
    await waitFor(() => expect(title()).toBe("Reçu caisse 0042.png"));
    await act(() => host.push("dms:document-deleted", { id: "2", companyId: "9" }));
    expect(screen.queryByTestId("pip-notice")).toBeNull();
    await act(() => host.push("dms:document-deleted", { id: "2", companyId: "1" }));
    expect(title()).toBe("Facture.pdf");
    expect(screen.getByTestId("pip-notice").textContent).toContain("Reçu caisse 0042.png");
    await act(() => host.push("dms:document-deleted", { id: "1", companyId: "1" }));
    expect(title()).toBe("No documents");
    expect(screen.getByTestId("pip-notice").textContent).toBe("This document was deletedFacture.pdf");
  });

  it("a sign-out empties the viewer, drops the load in flight and revokes its address", async () => {
    setup();
    let answer: (r: Response) => void = () => undefined;
    fetchMock.mockImplementation((url: string) => (url.includes("/raw") ? new Promise<Response>((done) => (answer = done)) : Promise.resolve(new Response("{}", { status: 200 }))));
    render(<PipApp />);
    await act(() => host.push("pip:load", payload()));
    await waitFor(() => expect(rawCalls()).toHaveLength(1));
    await act(() => host.push("splashscreen:refresh"));
    expect(title()).toBe("No documents");
    await act(async () => answer(new Response("late", { status: 200 })));
    await waitFor(() => expect(revoked).toEqual(["blob:pip/1"]));
    expect(screen.queryByRole("img")).toBeNull();
  });
});

describe("the hover look", () => {
  it.each([
    ["hidden and shown by the host", () => host.push("pip:visibility", false).then(() => host.push("pip:visibility", true))],
    ["the page hidden", async () => void document.dispatchEvent(new Event("visibilitychange"))],
  ])("goes when the window is %s with the pointer still over it", async (_name, hide) => {
    setup();
    const { container } = render(<PipApp />);
    fireEvent.pointerMove(container.querySelector(".pip-card")!);
    expect(screen.getByTestId("pip-drag-strip")).toBeInTheDocument();
    expect(screen.getByTestId("pip-bar")).toHaveClass("pip-bar-shown");
    await act(hide);
    expect(screen.queryByTestId("pip-drag-strip")).toBeNull();
    expect(screen.getByTestId("pip-bar")).not.toHaveClass("pip-bar-shown");
  });
});

describe("walking the list", () => {
  const pictures = ["2", "3", "4"].map((id) => ({ id, clientId: "", clientName: "", title: `Reçu ${id}.png`, mimeType: "image/png", thumb: null }));
  const fetchedIds = () => rawCalls().map(([url]) => `${/companies\/(\w+)\/dms\/documents\/(\w+)\//.exec(url as string)!.slice(1).join("/")}`);
  const shownSrc = () => screen.getByRole("img").getAttribute("src");

  it("fetches the next document while one shows, draws it at once on next, and reads none it showed again", async () => {
    setup();
    render(<PipApp />);
    await act(() => host.push("pip:load", payload({ docs: pictures, currentId: "2" })));
    await waitFor(() => expect(fetchedIds()).toEqual(["1/2", "1/3"]));
    await waitFor(() => expect(shownSrc()).toBe("blob:pip/1"));

    // The picture fetched ahead is in the first render after the press: no placeholder, no fetch.
    await waitFor(() => expect(URL.createObjectURL).toHaveBeenCalledTimes(2));
    act(() => void fireEvent.click(screen.getByRole("button", { name: "Next" })));
    expect(shownSrc()).toBe("blob:pip/2");
    await waitFor(() => expect(fetchedIds()).toEqual(["1/2", "1/3", "1/4"]));

    // Round the list and on again: each picture shown is kept, its file read once; each move asks about the document.
    const asked = () => fetchMock.mock.calls.filter(([url]) => /documents\/\d+$/.test(String(url))).length;
    const askedBefore = asked();
    act(() => void fireEvent.click(screen.getByRole("button", { name: "Next" })));
    expect(shownSrc()).toBe("blob:pip/3");
    act(() => void fireEvent.click(screen.getByRole("button", { name: "Next" })));
    expect(shownSrc()).toBe("blob:pip/1");
    fireEvent.click(screen.getByRole("button", { name: "Next" }));
    await waitFor(() => expect(shownSrc()).toBe("blob:pip/2"));
    await waitFor(() => expect(asked()).toBe(askedBefore + 3));
    expect(fetchedIds()).toEqual(["1/2", "1/3", "1/4"]);
    expect(revoked).toEqual([]);
    expect(calls("get_token")).toHaveLength(1);
  });

  it("reads a document it showed again when its file changed, and says one deleted meanwhile is gone", async () => {
    setup();
    let file = "a";
    fetchMock.mockImplementation(async (url: string) => {
      if (url.endsWith("/documents/3") && file === "gone") return new Response("{}", { status: 404 });
      return new Response(url.includes("/raw") ? "png" : JSON.stringify({ file_key: file, size_bytes: 3 }), { status: 200 });
    });
    render(<PipApp />);
    await act(() => host.push("pip:load", payload({ docs: pictures.slice(0, 2), currentId: "2" })));
    await waitFor(() => expect(fetchedIds()).toEqual(["1/2", "1/3"]));
    await waitFor(() => expect(shownSrc()).toBe("blob:pip/1"));
    file = "b";
    act(() => void fireEvent.click(screen.getByRole("button", { name: "Next" })));
    await waitFor(() => expect(fetchedIds()).toEqual(["1/2", "1/3", "1/3"]));
    file = "gone";
    act(() => void fireEvent.click(screen.getByRole("button", { name: "Next" })));
    act(() => void fireEvent.click(screen.getByRole("button", { name: "Next" })));
    expect((await screen.findByTestId("pip-notice")).textContent).toBe("This document was deletedReçu 3.png");
  });

  it("drops the document fetched ahead when the list or the company changes, and asks for the token once per list", async () => {
    setup();
    render(<PipApp />);
    await act(() => host.push("pip:load", payload({ docs: pictures.slice(0, 2), currentId: "2" })));
    await waitFor(() => expect(URL.createObjectURL).toHaveBeenCalledTimes(2));
    await act(() => host.push("pip:load", payload({ docs: [pictures[0], pictures[2]], currentId: "2" })));
    await waitFor(() => expect(fetchedIds()).toEqual(["1/2", "1/3", "1/4"]));
    expect(revoked).toEqual(["blob:pip/2"]);
    await act(() => host.push("pip:load", payload({ docs: [pictures[0], pictures[2]], currentId: "2", companyId: "7" })));
    await waitFor(() => expect(fetchedIds()).toEqual(["1/2", "1/3", "1/4", "7/2", "7/4"]));
    expect([...revoked].sort()).toEqual(["blob:pip/1", "blob:pip/2", "blob:pip/3"]);
    expect(calls("get_token")).toHaveLength(3);
  });
});

describe("a Word document", () => {
  it("shows only the sanitised page, whose links go nowhere", async () => {
    setup();
    render(<PipApp />);
    await act(() =>
      host.push("pip:load", payload({ docs: [{ id: "7", clientId: "", clientName: "", title: "Contrat.docx", thumb: null }], currentId: "7" })),
    );
    const page = await screen.findByText("Contrat");
    const root = page.closest(".pip-doc-page")!;
    expect(root.innerHTML).not.toMatch(/script|onclick|javascript:|tracker/);
    const link = screen.getByText("site");
    const click = new MouseEvent("click", { bubbles: true, cancelable: true });
    link.dispatchEvent(click);
    expect(click.defaultPrevented).toBe(true);
  });
});

describe("the window settings", () => {
  it("stores commits, applies and snaps in physical pixels, and pins from the switch", async () => {
    setup({ scale: 2 });
    render(<PipApp />);
    await waitFor(() => expect(calls("plugin:window|scale_factor")).toHaveLength(1));
    await waitFor(() => expect(calls("get_ui_prefs")).toHaveLength(1));
    fireEvent.click(screen.getByRole("button", { name: "Settings" }));
    const [w] = screen.getAllByRole("spinbutton");
    fireEvent.change(w, { target: { value: "5000" } });
    fireEvent.keyDown(w, { key: "Enter" });
    await waitFor(() => expect(prefs.settings).toMatchObject({ windowWidth: 1920, windowHeight: 270 }));
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    await waitFor(() => expect(calls("plugin:window|set_size").at(-1)?.args).toEqual({ width: 3840, height: 540 }));
    fireEvent.click(screen.getByRole("button", { name: /Top right/ }));
    // No monitor: a 1920 × 1080 screen, less the 1920-wide window and the margin.
    await waitFor(() => expect(calls("plugin:window|set_position").at(-1)?.args).toEqual({ x: -32, y: 32 }));
    fireEvent.click(screen.getByRole("switch"));
    await waitFor(() => expect(calls("plugin:window|set_always_on_top").at(-1)?.args).toEqual({ value: false }));
    expect(prefs.settings).toMatchObject({ pinned: false });
  });

  it("in ratio mode corrects a resize once, then ignores its own for 250 ms", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      setup({ prefs: { settings: { sizeMode: "ratio", contentFit: "letterbox", windowWidth: 480, windowHeight: 270, pinned: true } } });
      render(<PipApp />);
      await waitFor(() => expect(calls("plugin:window|set_size")).toHaveLength(1));
      // 16:9 until a picture says otherwise: 800 wide wants 450 high.
      await act(() => host.push("window:resized", { width: 800, height: 300 }));
      await waitFor(() => expect(calls("plugin:window|set_size")).toHaveLength(2));
      expect(calls("plugin:window|set_size")[1].args).toEqual({ width: 800, height: 450 });
      await act(() => host.push("window:resized", { width: 800, height: 300 }));
      expect(calls("plugin:window|set_size")).toHaveLength(2);
      await act(() => vi.advanceTimersByTimeAsync(260));
      await act(() => host.push("window:resized", { width: 800, height: 452 }));
      expect(calls("plugin:window|set_size")).toHaveLength(2);
    } finally {
      vi.useRealTimers();
    }
  });
});
