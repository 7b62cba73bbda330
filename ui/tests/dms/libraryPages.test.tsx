import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router-dom";
import { SharedDocumentsPage } from "../../src/modules/dms/components/library/SharedDocumentsPage";
import { resetDmsStateAtom } from "../../src/modules/dms/state";
import "../../src/shell/i18n";
import { appStore, Provider } from "../../src/shell/state/jotai";
import { startFakeServer, Status, type FakeServer } from "./fakeServer";

let server: FakeServer;
beforeEach(() => {
  server = startFakeServer();
  appStore.set(resetDmsStateAtom);
  server.on("GET", "/clients", []);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => {
  server.restore();
  vi.restoreAllMocks();
});

describe("Shared with me", () => {
  it("shows a failed read with a retry, never as no shared documents", async () => {
    server.on("GET", "/shared", new Status(500, { error: "Serveur indisponible" }));
    render(
      <Provider store={appStore}>
        <MemoryRouter>
          <SharedDocumentsPage />
        </MemoryRouter>
      </Provider>,
    );
    const failure = await screen.findByRole("alert");
    expect(failure).toHaveTextContent("Serveur indisponible");
    expect(screen.queryByText("No shared documents")).toBeNull();

    server.on("GET", "/shared", [{ id: "d1", title: "Contrat de bail" }]);
    await userEvent.click(within(failure).getByRole("button"));
    expect(await screen.findByText("Contrat de bail")).toBeInTheDocument();
  });
});
