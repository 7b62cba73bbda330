// Runs two sides of a benchmark in turns, swapping which goes first on every run so neither side
// always meets a warmer browser; the first `warmups` runs are dropped.

export async function alternate(
  runs: number,
  warmups: number,
  measured: () => Promise<number[]>,
  baseline: () => Promise<number[]>,
): Promise<{ measured: number[]; baseline: number[] }> {
  const kept = { measured: [] as number[], baseline: [] as number[] };
  for (let run = 0; run < warmups + runs; run++) {
    const sides = run % 2 === 0 ? (["measured", "baseline"] as const) : (["baseline", "measured"] as const);
    for (const side of sides) {
      const samples = await (side === "measured" ? measured() : baseline());
      if (run >= warmups) kept[side].push(...samples);
    }
  }
  return kept;
}
