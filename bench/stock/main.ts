// Two ratios of the stock screens, each side measured in the same run in one jsdom document:
// - a keystroke in the first line's quantity of a 100-line receipt against a 2-line receipt;
// - a search keystroke on a list of 1,000 receipts against a list of 10.
import { act, createElement, type ReactElement } from "react";
import { createRoot } from "react-dom/client";
import { sampleReceipts } from "../../ui/src/modules/stock/data/sampleReceipts";
import { DocumentsScreen } from "../../ui/src/modules/stock/screens/DocumentsScreen";
import { receiptVariant } from "../../ui/src/modules/stock/screens/documentVariants";
import { ReceiptForm } from "../../ui/src/modules/stock/screens/ReceiptForm";
import "../../ui/src/shell/i18n";
import { RATIO_TABLE_HEAD, ratioRow } from "../ui/stats";

const SAMPLES = 60;
const WARM_UP = 10;

export async function main(): Promise<number> {

  function mount(element: ReactElement) {
    const container = document.createElement("div");
    document.body.appendChild(container);
    const root = createRoot(container);
    act(() => root.render(element));
    return { container, unmount: () => act(() => root.unmount()) };
  }

  // React listens for the native input event and reads the value through the element's setter.
  const valueSetter = Object.getOwnPropertyDescriptor(window.HTMLInputElement.prototype, "value")!.set!;
  function type(input: HTMLInputElement, value: string) {
    act(() => {
      valueSetter.call(input, value);
      input.dispatchEvent(new window.Event("input", { bubbles: true }));
    });
  }
  const byLabel = (root: HTMLElement, label: string) => root.querySelector<HTMLInputElement>(`[aria-label="${label}"]`)!;

  function receiptOf(lines: number) {
    const form = mount(createElement(ReceiptForm, { onSave: () => {}, onCancel: () => {} }));
    const add = [...form.container.querySelectorAll("button")].find((b) => b.textContent?.includes("Add Line"))!;
    for (let i = 2; i < lines; i++) act(() => add.click());
    for (let i = 1; i <= lines; i++) {
      const code = byLabel(form.container, `Code ${i}`);
      type(code, "MP-002");
      act(() => code.dispatchEvent(new window.FocusEvent("focusout", { bubbles: true })));
    }
    const qty = byLabel(form.container, "Qty 1");
    type(qty, "3");
    // The keystrokes must reach a live line: its total follows the quantity.
    if (byLabel(form.container, "Total 1").value !== "3,600.00") throw new Error("the first line did not take its quantity");
    return { ...form, qty };
  }

  function listOf(count: number) {
    const receipts = Array.from({ length: count }, (_, i) => ({
      ...sampleReceipts[i % sampleReceipts.length],
      id: `b${i}`,
      reference: `BON-2026-${String(i).padStart(4, "0")}`,
    }));
    const page = mount(createElement(DocumentsScreen, { variant: receiptVariant, samples: receipts }));
    const search = page.container.querySelector<HTMLInputElement>('input[placeholder="Search by reference or supplier..."]')!;
    type(search, "bon-2026-00");
    if (!page.container.textContent?.includes(`${Math.min(count, 100)} receipts`)) throw new Error("the search did not filter the list");
    return { ...page, search };
  }

  function timeKeystrokes(input: HTMLInputElement, texts: readonly string[]): number[] {
    const samples: number[] = [];
    for (let i = 0; i < WARM_UP + SAMPLES; i++) {
      const start = performance.now();
      type(input, texts[i % texts.length]);
      if (i >= WARM_UP) samples.push(performance.now() - start);
    }
    return samples;
  }

  const long = receiptOf(100);
  const short = receiptOf(2);
  const qtyTexts = ["1", "12", "12,5", "12"];
  const keystroke = { measured: [] as number[], baseline: [] as number[] };
  for (let round = 0; round < 3; round++) {
    keystroke.measured.push(...timeKeystrokes(long.qty, qtyTexts));
    keystroke.baseline.push(...timeKeystrokes(short.qty, qtyTexts));
  }
  long.unmount();
  short.unmount();

  const big = listOf(1000);
  const small = listOf(10);
  const searchTexts = ["b", "bo", "bon", "bon-2026-00", "bon", ""];
  const search = { measured: [] as number[], baseline: [] as number[] };
  for (let round = 0; round < 3; round++) {
    search.measured.push(...timeKeystrokes(big.search, searchTexts));
    search.baseline.push(...timeKeystrokes(small.search, searchTexts));
  }
  big.unmount();
  small.unmount();

  const rows = [
    ["quantity keystroke, 100-line receipt vs 2-line", keystroke, 3],
    ["search keystroke, 1,000 receipts vs 10", search, 1.5],
  ] as const;
  console.log(RATIO_TABLE_HEAD);
  for (const [name, { measured, baseline }, target] of rows) console.log(ratioRow(name, measured, baseline, target, 3));
  return 0;
}
