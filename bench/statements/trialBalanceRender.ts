// The trial-balance view with 2,000 accounts, from the server's answer to the drawn rows plus one
// search keystroke, against React drawing a bare table of the same rows with a bare search box;
// one jsdom document, React's act around each step. Prints its row of the statements table while it loads.
import { act, createElement, useState } from "react";
import { createRoot, type Root } from "react-dom/client";
import type { BookBalanceRow } from "../../ui/src/modules/ais/statements/books/bookRows";
import { trialBalanceLoadingAtom } from "../../ui/src/modules/ais/statements/state/trialBalance.store";
import { TrialBalanceView } from "../../ui/src/modules/ais/statements/views/TrialBalanceView";
import { currentCompanyIdAtom } from "../../ui/src/shell/session";
import { Provider, appStore } from "../../ui/src/shell/state/jotai";
import { installFakeHost } from "../../ui/tests/support/fakeHost";
import { median } from "../ui/stats";

const COUNT = 2000;
const ROUNDS = 10;
const KEYSTROKE = "4";
const NAMES = ["Fournisseurs Sétif Emballages", "Clients Hôtel Les Orangers", "Banque Tassili Oran", "Achats de marchandises", "Ventes de produits"];

function accounts(): BookBalanceRow[] {
  return Array.from({ length: COUNT }, (_, i) => {
    const d = ((i * 7919) % 1_000_000) / 100;
    const c = ((i * 104_729) % 1_000_000) / 100;
    return {
      account_num: `${(i % 7) + 1}${String(i).padStart(4, "0")}`,
      account_name: `${NAMES[i % NAMES.length]} ${i}`,
      total_debit: d,
      total_credit: c,
      solde_debit: Math.max(0, d - c),
      solde_credit: Math.max(0, c - d),
    };
  });
}

function BareTable({ rows }: { rows: readonly BookBalanceRow[] }) {
  const [search, setSearch] = useState("");
  const needle = search.toLowerCase();
  const kept = rows.filter((r) => r.account_num.startsWith(search) || r.account_name.toLowerCase().includes(needle));
  return createElement(
    "div",
    null,
    createElement("input", { "aria-label": "search", value: search, onChange: (e: { target: { value: string } }) => setSearch(e.target.value) }),
    createElement(
      "table",
      null,
      createElement(
        "tbody",
        null,
        kept.map((r) =>
          createElement(
            "tr",
            { key: r.account_num },
            createElement("td", null, r.account_num),
            createElement("td", null, r.account_name),
            createElement("td", null, r.total_debit.toFixed(2)),
            createElement("td", null, r.total_credit.toFixed(2)),
            createElement("td", null, r.solde_debit.toFixed(2)),
            createElement("td", null, r.solde_credit.toFixed(2)),
          ),
        ),
      ),
    ),
  );
}

// React listens for the native input event and reads the value through the element's setter.
const valueSetter = Object.getOwnPropertyDescriptor(window.HTMLInputElement.prototype, "value")!.set!;
function type(input: HTMLInputElement, value: string) {
  act(() => {
    valueSetter.call(input, value);
    input.dispatchEvent(new window.Event("input", { bubbles: true }));
  });
}

function bodyRows(container: HTMLElement): number {
  return container.querySelectorAll("tbody tr").length;
}

function mount(): { container: HTMLElement; root: Root; done: () => void } {
  const container = document.createElement("div");
  document.body.appendChild(container);
  const root = createRoot(container);
  return {
    container,
    root,
    done: () => {
      act(() => root.unmount());
      container.remove();
    },
  };
}

/** The server's answer, held until the view has asked for it. */
function heldAnswer(body: string) {
  let asked!: () => void;
  let release!: () => void;
  const wasAsked = new Promise<void>((resolve) => (asked = resolve));
  const released = new Promise<void>((resolve) => (release = resolve));
  globalThis.fetch = async () => {
    asked();
    await released;
    return new Response(body, { status: 200 });
  };
  return { wasAsked, release };
}

function loadEnded(): Promise<void> {
  return new Promise((resolve) => {
    const stop = appStore.sub(trialBalanceLoadingAtom, () => {
      if (appStore.get(trialBalanceLoadingAtom)) return;
      stop();
      resolve();
    });
  });
}

async function viewSample(body: string, kept: number): Promise<number> {
  const answer = heldAnswer(body);
  const page = mount();
  act(() =>
    page.root.render(createElement(Provider, { store: appStore }, createElement(TrialBalanceView, { asOf: "2026-12-31", lang: "fr", leafOnly: false }))),
  );
  await answer.wasAsked;
  const ended = loadEnded();
  const start = performance.now();
  await act(async () => {
    answer.release();
    await ended;
  });
  const drawn = performance.now() - start;
  if (bodyRows(page.container) !== COUNT + 1) throw new Error("the view did not draw every account");
  const search = page.container.querySelector<HTMLInputElement>("input[aria-label]")!;
  const typed = performance.now();
  type(search, KEYSTROKE);
  const keystroke = performance.now() - typed;
  if (bodyRows(page.container) !== kept + 1) throw new Error("the search did not filter the view");
  page.done();
  return drawn + keystroke;
}

function bareSample(rows: readonly BookBalanceRow[], kept: number): number {
  const page = mount();
  const start = performance.now();
  act(() => page.root.render(createElement(BareTable, { rows })));
  const drawn = performance.now() - start;
  if (bodyRows(page.container) !== COUNT) throw new Error("the bare table did not draw every account");
  const search = page.container.querySelector<HTMLInputElement>("input")!;
  const typed = performance.now();
  type(search, KEYSTROKE);
  const keystroke = performance.now() - typed;
  if (bodyRows(page.container) !== kept) throw new Error("the search did not filter the bare table");
  page.done();
  return drawn + keystroke;
}

async function trialBalanceRenderRatio(): Promise<{ measured: number; baseline: number }> {
  const rows = accounts();
  const kept = rows.filter((r) => r.account_num.startsWith(KEYSTROKE) || r.account_name.includes(KEYSTROKE)).length;
  const body = JSON.stringify({
    accounts: rows,
    totals: { total_debit: 0, total_credit: 0, solde_debit: 0, solde_credit: 0 },
    is_balanced: true,
  });
  const host = installFakeHost({ get_token: () => "bench" });
  appStore.set(currentCompanyIdAtom, "1");
  const measured: number[] = [];
  const baseline: number[] = [];
  for (let round = 0; round < ROUNDS; round++) {
    measured.push(await viewSample(body, kept));
    baseline.push(bareSample(rows, kept));
  }
  host.uninstall();
  // The first round warms both sides up.
  return { measured: median(measured.slice(1)), baseline: median(baseline.slice(1)) };
}

const { measured, baseline } = await trialBalanceRenderRatio();
console.log(
  `| trial-balance view, 2,000 accounts, first render + one search keystroke | ${measured.toFixed(1)} | ${baseline.toFixed(1)} | ${(measured / baseline).toFixed(2)} | <= 1.5 |`,
);
