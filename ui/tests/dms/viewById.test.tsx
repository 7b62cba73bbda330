import { render, screen, waitFor } from "@testing-library/react";
import { act } from "react";
import { createMemoryRouter, RouterProvider } from "react-router-dom";
import { resetDmsStateAtom } from "../../src/modules/dms/state";
import { documentsAtom, selectedDocumentAtom } from "../../src/modules/dms/state/dmsAtoms";
import { DocumentViewByIdRoute } from "../../src/modules/dms/view/DocumentViewByIdRoute";
import type { DmsDocument } from "../../src/modules/dms/state/types";
import { appStore, Provider } from "../../src/shell/state/jotai";
import { startFakeServer, type FakeServer } from "./fakeServer";

// The view itself is another test's: here only which document the address opens.
vi.mock("../../src/modules/dms/view/DocumentViewPage", () => ({
  DocumentViewPage: () => <p>view of {appStore.get(selectedDocumentAtom)?.title}</p>,
  NoDocument: () => <p>no document</p>,
}));

let server: FakeServer;
beforeEach(() => {
  server = startFakeServer();
  appStore.set(resetDmsStateAtom);
  // A list that lacks the documents opened, so each is read on its own.
  appStore.set(documentsAtom, [{ id: "listed", title: "Listed" } as DmsDocument]);
});
afterEach(() => server.restore());

describe("the document view opened by its address", () => {
  it("shows the document named now, never one read for an address left before", async () => {
    let releaseFirst!: () => void;
    const firstHeld = new Promise<void>((done) => (releaseFirst = done));
    server.on("GET", "/documents/first/full", async () => {
      await firstHeld;
      return { id: "first", title: "Facture Atlas" };
    });
    server.on("GET", "/documents/second/full", { id: "second", title: "Contrat Condor" });
    const router = createMemoryRouter([{ path: "/view/:id", element: <DocumentViewByIdRoute /> }], { initialEntries: ["/view/first"] });
    render(
      <Provider store={appStore}>
        <RouterProvider router={router} />
      </Provider>,
    );
    await waitFor(() => expect(server.requests.some((r) => r.path === "/documents/first/full")).toBe(true));
    await act(() => router.navigate("/view/second"));
    expect(await screen.findByText("view of Contrat Condor")).toBeInTheDocument();

    releaseFirst();
    await act(() => firstHeld);
    await waitFor(() => expect(server.requests.filter((r) => r.path.endsWith("/full"))).toHaveLength(2));
    await act(async () => {});
    expect(screen.getByText("view of Contrat Condor")).toBeInTheDocument();
    expect(appStore.get(selectedDocumentAtom)?.id).toBe("second");
  });
});
