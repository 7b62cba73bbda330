import { render, screen, waitFor } from "@testing-library/react";
import { createStore, Provider } from "jotai";
import "../../../src/shell/i18n";
import TrialBalancePage from "../../../src/modules/ais/books/balances/TrialBalancePage";
import { currentCompanyIdAtom } from "../../../src/shell/session";
import { calls, lastCall } from "./fakeApi";

vi.mock("../../../src/shell/api", async () => ({ apiFetch: (await import("./fakeApi")).fakeApiFetch }));

const row = { account_num: "512", account_name: "Banque", total_debit: 300, total_credit: 100, solde_debit: 200, solde_credit: 0 };

it("a failed reload keeps the figures last loaded and says so, with a retry", async () => {
  calls.length = 0;
  const store = createStore();
  store.set(currentCompanyIdAtom, "1");
  const { unmount } = render(
    <Provider store={store}>
      <TrialBalancePage />
    </Provider>,
  );
  await waitFor(() => expect(calls).toHaveLength(1));
  await lastCall().resolve([row]);
  expect(await screen.findByText("Banque")).toBeInTheDocument();
  unmount();
  render(
    <Provider store={store}>
      <TrialBalancePage />
    </Provider>,
  );
  await waitFor(() => expect(calls).toHaveLength(2));
  await lastCall().reject(new Error("HTTP 500"));
  expect(await screen.findByRole("alert")).toHaveTextContent("The figures could not be reloaded: HTTP 500");
  expect(screen.getByText("Banque")).toBeInTheDocument();
  expect(screen.getByRole("button", { name: "Retry" })).toBeInTheDocument();
});
