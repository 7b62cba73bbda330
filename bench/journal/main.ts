// Two ratios of the journal's entry grids, each side measured in the same run:
// - a keystroke in the last line's debit amount of a 200-line manual entry, to the totals pill,
//   against the same keystroke in a 2-line entry (a jsdom document, React's act);
// - an input amount typed in quick entry through to the footer's totals (the line computation in
//   two passes and the totals) of a 60-line template whose formulas read other lines, against a
//   3-line template.
import { act, createElement } from "react";
import { createRoot } from "react-dom/client";
import { EntryForm } from "../../ui/src/modules/ais/entries/EntryForm";
import { computeLineTotals, computeQuickLines } from "../../ui/src/modules/ais/quick/quickLines";
import type { QuickEntryLine } from "../../ui/src/modules/ais/quick/quickLines";
import "../../ui/src/shell/i18n";
import { median } from "../ui/stats";

const SAMPLES = 60;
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

function timed(run: (i: number) => void): number[] {
  const samples: number[] = [];
  for (let i = 0; i < WARM_UP + SAMPLES; i++) {
    const start = performance.now();
    run(i);
    if (i >= WARM_UP) samples.push(performance.now() - start);
  }
  return samples;
}

function quickTemplate(lines: number): QuickEntryLine[] {
  const line = (account: string, type: "debit" | "credit", isInput: boolean, expr: string): QuickEntryLine => ({
    account,
    type,
    tier: "",
    amountInput: "",
    amountComputed: 0,
    isInput,
    expr,
    labelOverride: "",
  });
  const formulas = Array.from({ length: lines - 2 }, (_, i) =>
    line(String(700 + i), "debit", false, i === 0 ? "Amt(601) * _tva20" : `line[${i}].amount * 0.5 + Amt(601) * 0.01`),
  );
  return [line("601", "debit", true, ""), ...formulas, line("401", "credit", false, "@rest")];
}

function quickKeystroke(template: QuickEntryLine[]) {
  return (i: number) => {
    const typed = template.map((l, index) => (index === 0 ? { ...l, amountInput: String(1000 + i) } : l));
    if (!computeLineTotals(computeQuickLines(typed, [])).balanced) throw new Error("the quick entry did not balance");
  };
}

export async function main(): Promise<number> {
  const texts = ["12", "12,5", "125", "12"];
  const long = manualEntry(200);
  const short = manualEntry(2);
  const manual = { measured: [] as number[], baseline: [] as number[] };
  const quick = { measured: [] as number[], baseline: [] as number[] };
  const longTemplate = quickTemplate(60);
  const shortTemplate = quickTemplate(3);
  for (let round = 0; round < ROUNDS; round++) {
    manual.measured.push(...timed((i) => type(long.amount, texts[i % texts.length]!)));
    manual.baseline.push(...timed((i) => type(short.amount, texts[i % texts.length]!)));
    quick.measured.push(...timed(quickKeystroke(longTemplate)));
    quick.baseline.push(...timed(quickKeystroke(shortTemplate)));
  }
  if (long.total() !== "12.50") throw new Error("the long entry's totals did not follow the keystrokes");
  long.unmount();
  short.unmount();
  const rows = [
    ["manual keystroke, 200 lines vs 2", manual, 2],
    ["quick input to totals, 60 lines vs 3", quick, 2],
  ] as const;
  console.log("| benchmark | measured (ms) | baseline (ms) | ratio | target |");
  console.log("|---|---|---|---|---|");
  for (const [name, { measured, baseline }, target] of rows) {
    const m = median(measured);
    const b = median(baseline);
    console.log(`| ${name} | ${m.toFixed(3)} | ${b.toFixed(3)} | ${(m / b).toFixed(2)} | <= ${target} |`);
  }
  return 0;
}
