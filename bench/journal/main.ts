// Two ratios of the journal's entry grids, each side measured in the same run:
// - a keystroke in the last line's debit amount of a 200-line manual entry, to the totals pill,
//   against the same keystroke in a 2-line entry (a jsdom document, React's act);
// - an input amount typed in the drawn quick-entry form to the footer's totals, a 60-line template
//   whose formulas read other lines, against a 3-line template (the templates answered by a stand-in
//   server behind the form's own REST client).
import { act, createElement } from "react";
import { createRoot } from "react-dom/client";
import { createStore } from "jotai";
import { EntryForm } from "../../ui/src/modules/ais/entries/EntryForm";
import { QuickEntryForm } from "../../ui/src/modules/ais/quick/QuickEntryForm";
import { fmtFr } from "../../ui/src/modules/ais/shared/aisData";
import { reportsTrialBalanceAtom } from "../../ui/src/modules/ais/stores";
import type { EntryTemplate, TemplateLine } from "../../ui/src/modules/ais/templates/types";
import { currentCompanyIdAtom } from "../../ui/src/shell/session";
import { Provider } from "../../ui/src/shell/state/jotai";
import "../../ui/src/shell/i18n";
import { installFakeHost } from "../../ui/tests/support/fakeHost";
import { RATIO_TABLE_HEAD, ratioRow } from "../ui/stats";

const SAMPLES = 100;
const WARM_UP = 10;
const ROUNDS = 3;

const valueSetter = Object.getOwnPropertyDescriptor(window.HTMLInputElement.prototype, "value")!.set!;
function type(input: HTMLInputElement, value: string) {
  act(() => {
    valueSetter.call(input, value);
    input.dispatchEvent(new window.Event("input", { bubbles: true }));
  });
}

function manualEntry(lines: number) {
  const container = document.createElement("div");
  document.body.appendChild(container);
  const root = createRoot(container);
  act(() => root.render(createElement(EntryForm, { onSave: () => undefined, onCancel: () => undefined })));
  const add = [...container.querySelectorAll("button")].find((b) => b.textContent?.includes("Add Line"))!;
  for (let i = 2; i < lines; i++) act(() => add.click());
  const field = (label: string) => container.querySelector<HTMLInputElement>(`[aria-label="${label}"]`)!;
  type(field(`Debit account ${lines}`), "626");
  const amount = field(`Debit amount ${lines}`);
  type(amount, "1");
  const total = () => container.querySelector('[data-testid="total-debit"]')!.textContent;
  if (total() !== "1.00") throw new Error("the last line's amount did not reach the totals");
  return { amount, total, unmount: () => act(() => root.unmount()) };
}

// The two sides take turns keystroke by keystroke, so a busy machine slows both alike.
function timedInTurns(measured: (i: number) => void, baseline: (i: number) => void): { measured: number[]; baseline: number[] } {
  const sides = { measured: [] as number[], baseline: [] as number[] };
  for (let i = 0; i < WARM_UP + SAMPLES; i++) {
    for (const [run, samples] of [
      [measured, sides.measured],
      [baseline, sides.baseline],
    ] as const) {
      const start = performance.now();
      run(i);
      if (i >= WARM_UP) samples.push(performance.now() - start);
    }
  }
  return sides;
}

function quickTemplate(lines: number): EntryTemplate {
  const line = (account_num: string, side: "debit" | "credit", is_input: boolean, expr: string | null, sort_order: number): TemplateLine => ({
    account_num,
    side,
    is_input,
    expr,
    label_override: null,
    sort_order,
  });
  const formulas = Array.from({ length: lines - 2 }, (_, i) =>
    line(String(700 + i), "debit", false, i === 0 ? "Amt(601) * _tva20" : `line[${i}].amount * 0.5 + Amt(601) * 0.01`, i + 1),
  );
  return {
    id: `t${lines}`,
    name: `${lines} lines`,
    description: null,
    icon: "📦",
    template_type: "buy",
    lines: [line("601", "debit", true, null, 0), ...formulas, line("401", "credit", false, "@rest", lines - 1)],
  };
}

// The server the form's REST client reaches: the templates of the form being opened, no variables.
let templatesAnswer: EntryTemplate[] = [];
globalThis.fetch = async (input) => {
  const path = String(input instanceof Request ? input.url : input);
  const answer = /\/templates$/.test(path) ? templatesAnswer : /\/variables$/.test(path) ? [] : null;
  if (answer === null) return new Response(JSON.stringify({ error: `no route for ${path}` }), { status: 404 });
  return new Response(JSON.stringify(answer), { status: 200, headers: { "Content-Type": "application/json" } });
};

async function quickEntry(lines: number) {
  templatesAnswer = [quickTemplate(lines)];
  const store = createStore();
  store.set(currentCompanyIdAtom, "1");
  // The balance functions' trial balance, already loaded.
  store.set(reportsTrialBalanceAtom, []);
  const container = document.createElement("div");
  document.body.appendChild(container);
  const root = createRoot(container);
  act(() => root.render(createElement(Provider, { store }, createElement(QuickEntryForm, { onSave: () => undefined, onCancel: () => undefined }))));
  const amount = () => container.querySelector<HTMLInputElement>('[aria-label="Debit amount 1"]');
  for (let wait = 0; !amount() && wait < 200; wait++) await act(() => new Promise((resolve) => setTimeout(resolve, 5)));
  if (!amount()) throw new Error("the quick form did not open on its template");
  const totals = () => container.querySelector(".ais-quick-totals")!.textContent!.replace(/\s/g, " ");
  return { amount: amount()!, totals, unmount: () => act(() => root.unmount()) };
}

export async function main(): Promise<number> {
  const host = installFakeHost({ get_token: () => "bench-token" });
  const texts = ["12", "12,5", "125", "12"];
  const long = manualEntry(200);
  const short = manualEntry(2);
  const manual = { measured: [] as number[], baseline: [] as number[] };
  const quick = { measured: [] as number[], baseline: [] as number[] };
  const longQuick = await quickEntry(60);
  const shortQuick = await quickEntry(3);
  const amounts = ["1", "12", "120", "1200"];
  for (let round = 0; round < ROUNDS; round++) {
    const keys = timedInTurns(
      (i) => type(long.amount, texts[i % texts.length]!),
      (i) => type(short.amount, texts[i % texts.length]!),
    );
    manual.measured.push(...keys.measured);
    manual.baseline.push(...keys.baseline);
    const inputs = timedInTurns(
      (i) => type(longQuick.amount, amounts[i % amounts.length]!),
      (i) => type(shortQuick.amount, amounts[i % amounts.length]!),
    );
    quick.measured.push(...inputs.measured);
    quick.baseline.push(...inputs.baseline);
  }
  if (long.total() !== "12.50") throw new Error("the long entry's totals did not follow the keystrokes");
  // The last amount typed and its 20 % on the short template's formula line.
  const typed = Number(amounts[(WARM_UP + SAMPLES - 1) % amounts.length]);
  if (!shortQuick.totals().includes(`D ${fmtFr(typed * 1.2).replace(/\s/g, " ")}`) || !/balanced/i.test(shortQuick.totals())) {
    throw new Error(`the quick entry's totals did not follow the keystrokes: ${shortQuick.totals()}`);
  }
  if (!/balanced/i.test(longQuick.totals())) throw new Error(`the long quick entry did not balance: ${longQuick.totals()}`);
  long.unmount();
  short.unmount();
  longQuick.unmount();
  shortQuick.unmount();
  host.uninstall();
  const rows = [
    ["manual keystroke, 200 lines vs 2", manual, 2],
    ["quick input to totals, 60 lines vs 3", quick, 2],
  ] as const;
  console.log(RATIO_TABLE_HEAD);
  for (const [name, { measured, baseline }, target] of rows) console.log(ratioRow(name, measured, baseline, target, 3));
  return 0;
}
