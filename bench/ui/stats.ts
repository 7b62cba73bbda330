// Medians and the ratio of a benchmark's two sides.

export function median(values: readonly number[]): number {
  if (values.length === 0) throw new Error("median of no values");
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

export interface Comparison {
  name: string;
  measured: { label: string; samples: number[] };
  baseline: { label: string; samples: number[] };
  target: number;
}

export interface Outcome {
  name: string;
  measuredLabel: string;
  baselineLabel: string;
  runs: number;
  measuredMs: number;
  baselineMs: number;
  ratio: number;
  target: number;
  met: boolean;
}

export function compare({ name, measured, baseline, target }: Comparison): Outcome {
  const measuredMs = median(measured.samples);
  const baselineMs = median(baseline.samples);
  const ratio = measuredMs / baselineMs;
  return {
    name,
    measuredLabel: measured.label,
    baselineLabel: baseline.label,
    runs: Math.min(measured.samples.length, baseline.samples.length),
    measuredMs,
    baselineMs,
    ratio,
    target,
    met: ratio <= target,
  };
}

export function report(outcome: Outcome): string {
  const ms = (value: number) => `${value.toFixed(2)} ms`;
  return [
    `${outcome.name} (median of ${outcome.runs} runs each)`,
    `  ${outcome.measuredLabel}: ${ms(outcome.measuredMs)}`,
    `  ${outcome.baselineLabel}: ${ms(outcome.baselineMs)}`,
    `  ratio ${outcome.ratio.toFixed(2)}, target at most ${outcome.target}: ${outcome.met ? "met" : "NOT met"}`,
  ].join("\n");
}

/** The markdown table the jsdom benchmarks print: one row per benchmark, medians and their ratio. */
export const RATIO_TABLE_HEAD = "| benchmark | measured (ms) | baseline (ms) | ratio | target |\n|---|---|---|---|---|";

export function ratioRow(name: string, measured: readonly number[], baseline: readonly number[], target: number, digits = 2): string {
  const m = median(measured);
  const b = median(baseline);
  return `| ${name} | ${m.toFixed(digits)} | ${b.toFixed(digits)} | ${(m / b).toFixed(2)} | <= ${target} |`;
}
