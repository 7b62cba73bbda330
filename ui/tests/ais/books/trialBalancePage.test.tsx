import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { createStore, Provider } from "jotai";
import "../../../src/shell/i18n";
import TrialBalancePage from "../../../src/modules/ais/books/balances/TrialBalancePage";
import { currentCompanyIdAtom } from "../../../src/shell/session";
import { calls, lastCall } from "./fakeApi";

vi.mock("../../../src/shell/api", async (importOriginal) => ({ ...(await importOriginal<object>()), apiFetch: (await import("./fakeApi")).fakeApiFetch }));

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
  const alert = await screen.findByRole("alert");
  expect(alert).toHaveTextContent(/^Could not refresh — Retry$/);
  expect(alert).toHaveAttribute("title", "HTTP 500");
  expect(screen.getByText("Banque")).toBeInTheDocument();
  fireEvent.click(screen.getByRole("button", { name: "Retry" }));
  await waitFor(() => expect(calls).toHaveLength(3));
});

it.each<[string, (call: ReturnType<typeof lastCall>) => Promise<void>, string]>([
  ["a refused first load", (call) => call.reject(new Error("HTTP 500")), "Could not load — HTTP 500Retry"],
  ["an answer of the wrong shape", (call) => call.resolve({ accounts: "oops" }), "Could not load — The server's answer could not be read" + "Retry"],
])("%s shows the reason and a retry, never an empty balance; the retry asks again", async (_case, answer, text) => {
  calls.length = 0;
  const store = createStore();
  store.set(currentCompanyIdAtom, "1");
  render(
    <Provider store={store}>
      <TrialBalancePage />
    </Provider>,
  );
  await waitFor(() => expect(calls).toHaveLength(1));
  await answer(lastCall());
  expect((await screen.findByRole("alert")).textContent).toBe(text);
  expect(screen.queryByText(/No data/i)).not.toBeInTheDocument();
  fireEvent.click(screen.getByRole("button", { name: "Retry" }));
  await waitFor(() => expect(calls).toHaveLength(2));
  await lastCall().resolve([row]);
  expect(await screen.findByText("Banque")).toBeInTheDocument();
  expect(screen.queryByRole("alert")).not.toBeInTheDocument();
});
