import { act, render, screen } from "@testing-library/react";
import "../../src/shell/i18n";
import { i18n } from "../../src/shell/i18n";
import { currentCompanyAtom, currentCompanyIdAtom } from "../../src/shell/session";
import { appStore, Provider } from "../../src/shell/state/jotai";
import { resetDmsStateAtom } from "../../src/modules/dms";
import { buildReportFile } from "../../src/modules/ais/statements/report/buildReportFile";
import { ShareDocumentTab } from "../../src/modules/ais/statements/report/ShareDocumentTab";
import { installFakeHost, type FakeHost } from "../support/fakeHost";
import { g50 } from "./reportFixtures";

vi.mock("../../src/modules/ais/statements/report/makeReportThumbnails", () => ({
  makeReportThumbnails: () => ({ thumb: "data:image/png;base64,AA", full: "data:image/jpeg;base64,BB" }),
}));
vi.mock("../../src/modules/ais/statements/report/buildReportFile", async (real) => {
  const { buildReportFile } = await real<typeof import("../../src/modules/ais/statements/report/buildReportFile")>();
  return { buildReportFile: vi.fn(buildReportFile) };
});

const MIB = 1_048_576;
/** The library's storage figures; the server's upload limit when given. */
const stats = (maxUploadBytes?: number) => new Response(JSON.stringify({ used_bytes: 0, max_upload_bytes: maxUploadBytes }), { status: 200 });
const isStats = (url: unknown) => String(url).endsWith("/dms/storage/stats");
const posts = () => vi.mocked(fetch).mock.calls.filter(([url]) => !isStats(url));

let host: FakeHost;
let release: (() => void)[];
beforeEach(async () => {
  await i18n.changeLanguage("en");
  host = installFakeHost({ get_token: () => "tok" });
  release = [];
  appStore.set(resetDmsStateAtom);
  appStore.set(currentCompanyIdAtom, "1");
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string) =>
      isStats(url) ? stats() : new Promise<Response>((resolve) => release.push(() => resolve(new Response("{}", { status: 201 })))),
    ),
  );
});
afterEach(() => {
  host.uninstall();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe("export card", () => {
  it("sends once at a time, reloads the library once and shows the sent state for five seconds", async () => {
    appStore.set(currentCompanyAtom, { id: "1", name: "SARL Atlas Distribution", permissions: [] });
    const onFiled = vi.fn();
    render(
      <Provider store={appStore}>
        <ShareDocumentTab statement={g50()} onFiled={onFiled} />
      </Provider>,
    );
    expect(screen.getByText(/1 sections\s+· 2 rows/)).toBeInTheDocument();
    const send = screen.getByRole("button", { name: "Send to DMS" });
    act(() => send.click());
    expect(await screen.findByRole("button", { name: "Sending…" })).toBeDisabled();
    act(() => screen.getByRole("button", { name: "Sending…" }).click());
    await vi.waitFor(() => expect(release).toHaveLength(1));
    vi.useFakeTimers();
    await act(async () => release[0]!());
    expect(screen.getByRole("button", { name: "Sent to DMS ✓" })).toBeEnabled();
    expect(onFiled).toHaveBeenCalledTimes(1);
    expect(posts()).toHaveLength(1);
    const [url, init] = posts()[0]! as [string, RequestInit];
    expect(url).toMatch(/\/companies\/1\/dms\/documents$/);
    expect(init.method).toBe("POST");
    expect([...new Headers(init.headers).entries()]).toEqual([["authorization", "Bearer tok"]]);
    act(() => vi.advanceTimersByTime(4999));
    expect(screen.getByRole("button", { name: "Sent to DMS ✓" })).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole("button", { name: "Send to DMS" })).toBeInTheDocument();
  });

  it("opens the next statement on a card of its own, without the previous send error", async () => {
    vi.stubGlobal("fetch", vi.fn(async (url: string) => (isStats(url) ? stats() : new Response(JSON.stringify({ error: "Stockage plein" }), { status: 507 }))));
    const card = (statement: ReturnType<typeof g50>) => (
      <Provider store={appStore}>
        <ShareDocumentTab statement={statement} />
      </Provider>
    );
    const { rerender } = render(card({ ...g50(), id: "a" }));
    act(() => screen.getByRole("button", { name: "Send to DMS" }).click());
    expect(await screen.findByRole("alert")).toHaveTextContent("Stockage plein");
    rerender(card({ ...g50(), id: "b" }));
    expect(screen.queryByRole("alert")).toBeNull();
  });

  // The filing goes the library's own way: a file over the server's limit is refused before it
  // is sent, and a 413, a reset or a send that never ends each end "Sending…" with a message.
  it.each([
    ["over the server's limit", 2 * MIB, "refused", "File too large (max 2 MB)"],
    ["answered 413 with the limit known", 4 * MIB, () => new Response("", { status: 413 }), "File too large (max 4 MB)"],
    ["answered 413 with no limit told", undefined, () => new Response("quota exceeded", { status: 413 }), "File too large for the server"],
    ["cut off", undefined, () => Promise.reject(new TypeError("Failed to fetch")), "The upload was cut off before the server answered. The file is kept: try again."],
    ["never answered", undefined, () => new Promise<Response>(() => undefined), "The upload took too long and was stopped. The file is kept: try again."],
    ["answered 502 with nothing", undefined, () => new Response("", { status: 502 }), "HTTP 502"],
  ] as const)("a filing %s ends with a message", async (_case, maxUploadBytes, answer, message) => {
    vi.mocked(buildReportFile).mockResolvedValueOnce(new Blob([new Uint8Array(3 * MIB)], { type: "application/pdf" }));
    vi.stubGlobal("fetch", vi.fn(async (url: string) => (isStats(url) ? stats(maxUploadBytes) : typeof answer === "function" ? answer() : new Response("{}", { status: 201 }))));
    render(
      <Provider store={appStore}>
        <ShareDocumentTab statement={g50()} />
      </Provider>,
    );
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    act(() => screen.getByRole("button", { name: "Send to DMS" }).click());
    expect(screen.getByRole("button", { name: "Sending…" })).toBeDisabled();
    await vi.waitFor(() => expect(fetch).toHaveBeenCalledTimes(answer === "refused" ? 1 : 2));
    // Past the longest bound a send of this size has.
    await act(() => vi.advanceTimersByTimeAsync(5 * 60_000));
    vi.useRealTimers();
    expect(await screen.findByRole("alert")).toHaveTextContent(message);
    expect(screen.getByRole("button", { name: "Send to DMS" })).toBeEnabled();
    if (answer === "refused") expect(posts()).toHaveLength(0);
  });

  it("shows nothing without a statement", () => {
    const { container } = render(<ShareDocumentTab />);
    expect(container).toBeEmptyDOMElement();
  });
});
