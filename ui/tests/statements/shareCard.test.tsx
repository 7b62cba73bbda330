import { act, render, screen } from "@testing-library/react";
import { createStore, Provider } from "jotai";
import "../../src/shell/i18n";
import { i18n } from "../../src/shell/i18n";
import { currentCompanyAtom, currentCompanyIdAtom } from "../../src/shell/session";
import { ShareDocumentTab } from "../../src/modules/ais/statements/report/ShareDocumentTab";
import { installFakeHost, type FakeHost } from "../support/fakeHost";
import { g50 } from "./reportFixtures";

vi.mock("../../src/modules/ais/statements/report/makeReportThumbnails", () => ({
  makeReportThumbnails: () => ({ thumb: "data:image/png;base64,AA", full: "data:image/jpeg;base64,BB" }),
}));

let host: FakeHost;
let release: (() => void)[];
beforeEach(async () => {
  await i18n.changeLanguage("en");
  host = installFakeHost({ get_token: () => "tok" });
  release = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(() => new Promise<Response>((resolve) => release.push(() => resolve(new Response("{}", { status: 201 }))))),
  );
});
afterEach(() => {
  host.uninstall();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe("export card", () => {
  it("sends once at a time, reloads the library once and shows the sent state for five seconds", async () => {
    const store = createStore();
    store.set(currentCompanyIdAtom, "1");
    store.set(currentCompanyAtom, { id: "1", name: "SARL Atlas Distribution", permissions: [] });
    const onFiled = vi.fn();
    render(
      <Provider store={store}>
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
    expect(fetch).toHaveBeenCalledTimes(1);
    act(() => vi.advanceTimersByTime(4999));
    expect(screen.getByRole("button", { name: "Sent to DMS ✓" })).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole("button", { name: "Send to DMS" })).toBeInTheDocument();
  });

  it("opens the next statement on a card of its own, without the previous send error", async () => {
    vi.stubGlobal("fetch", vi.fn(async () => new Response(JSON.stringify({ error: "Stockage plein" }), { status: 507 })));
    const store = createStore();
    store.set(currentCompanyIdAtom, "1");
    const card = (statement: ReturnType<typeof g50>) => (
      <Provider store={store}>
        <ShareDocumentTab statement={statement} />
      </Provider>
    );
    const { rerender } = render(card({ ...g50(), id: "a" }));
    act(() => screen.getByRole("button", { name: "Send to DMS" }).click());
    expect(await screen.findByRole("alert")).toHaveTextContent("Stockage plein");
    rerender(card({ ...g50(), id: "b" }));
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("shows nothing without a statement", () => {
    const { container } = render(<ShareDocumentTab />);
    expect(container).toBeEmptyDOMElement();
  });
});
