import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router-dom";
import { CustomFieldsPage } from "../../src/modules/dms/manage/CustomFieldsPage";
import { resetDmsStateAtom } from "../../src/modules/dms/state";
import "../../src/shell/i18n";
import { appStore, Provider } from "../../src/shell/state/jotai";
import { startFakeServer, type FakeServer } from "./fakeServer";

let server: FakeServer;
beforeEach(() => {
  server = startFakeServer();
  appStore.set(resetDmsStateAtom);
  server.on("GET", "/custom-fields", []);
});
afterEach(() => server.restore());

describe("the fields page", () => {
  it("shows the forms' date as the program's own field, not the web view's month-first one", async () => {
    const { container } = render(
      <Provider store={appStore}>
        <MemoryRouter>
          <CustomFieldsPage />
        </MemoryRouter>
      </Provider>,
    );
    await userEvent.click(screen.getByRole("tab", { name: "Required" }));
    const example = screen.getByRole("group", { name: "Date" });
    expect(example).toBeDisabled();
    expect(screen.getByRole("button", { name: "Date" })).toHaveTextContent("Select date");
    expect(container.querySelector('input[type="date"]')).toBeNull();
  });
});
