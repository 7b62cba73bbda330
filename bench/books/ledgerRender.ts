// The ledger page with 10,000 movements, from the answer in its cell to the drawn rows, against React
// drawing a bare table of the same rows; one jsdom document, React's act around each render.
import { act, createElement, type ReactElement } from "react";
import { createRoot } from "react-dom/client";
import "../../ui/src/shell/i18n";
import LedgerPage from "../../ui/src/modules/ais/books/ledger/LedgerPage";
import { accountLedgerAtom, accountsAtom, type AccountLedger } from "../../ui/src/modules/ais/stores";
import { Provider, appStore } from "../../ui/src/shell/state/jotai";
import { median } from "../ui/stats";

const COUNT = 10_000;

function ledger(): AccountLedger {
  let balance = 0;
  const movements = Array.from({ length: COUNT }, (_, i) => {
    const debit = i % 2 === 0 ? 1000 + i : 0;
    const credit = i % 2 === 1 ? 700 + i : 0;
    balance += debit - credit;
    return {
      date: `2026-${String((i % 12) + 1).padStart(2, "0")}-${String((i % 28) + 1).padStart(2, "0")}`,
      entry_id: String(i),
      entry_label: `Écriture ${i}`,
      tier_name: i % 3 === 0 ? "Hôtel Les Orangers" : null,
      counterparts: [{ num: "411" }],
      debit,
      credit,
      running_balance: balance,
    };
  });
  return { account_num: "512", account_name: "Banque", opening_balance: 0, total_debit: 0, total_credit: 0, closing_balance: balance, movement_count: COUNT, movements };
}

function BareTable({ data }: { data: AccountLedger }) {
  return createElement(
    "table",
    null,
    createElement(
      "tbody",
      null,
      data.movements.map((m) =>
        createElement("tr", { key: m.entry_id }, [
          createElement("td", { key: "d" }, m.date),
          createElement("td", { key: "l" }, m.entry_label),
          createElement("td", { key: "de" }, m.debit.toFixed(2)),
          createElement("td", { key: "c" }, m.credit.toFixed(2)),
          createElement("td", { key: "b" }, m.running_balance.toFixed(2)),
        ]),
      ),
    ),
  );
}

function timeRender(element: () => ReactElement, before: () => void, rowsDrawn: (rows: number) => void): number {
  const container = document.createElement("div");
  document.body.appendChild(container);
  const root = createRoot(container);
  before();
  const start = performance.now();
  act(() => root.render(element()));
  const took = performance.now() - start;
  rowsDrawn(container.querySelectorAll("tbody tr:not([aria-hidden])").length);
  act(() => root.unmount());
  container.remove();
  return took;
}

export function ledgerRenderRatio(): { measured: number; baseline: number; rows: number } {
  const data = ledger();
  appStore.set(accountsAtom, [{ num: "512", name: "Banque", name_ar: null, name_en: null, tier_types: null }]);
  const page = () => createElement(Provider, { store: appStore }, createElement(LedgerPage));
  const measured: number[] = [];
  const baseline: number[] = [];
  const fill = () => appStore.set(accountLedgerAtom, data);
  let rows = 0;
  const bare = (drawn: number) => {
    if (drawn !== COUNT) throw new Error("the bare table did not draw every row");
  };
  for (let round = 0; round < 4; round++) {
    measured.push(timeRender(page, fill, (drawn) => (rows = drawn)));
    baseline.push(timeRender(() => createElement(BareTable, { data }), () => undefined, bare));
  }
  if (rows < 2) throw new Error("the ledger page drew no movement");
  // The first round warms both sides up.
  return { measured: median(measured.slice(1)), baseline: median(baseline.slice(1)), rows };
}
