// Benchmarks of the real desktop program under Xvfb, with the sandbox server on the port the
// program was built for: `cd ui && VESK_BINARY=../build/host/vesk node ../bench/desktop/run.mjs [tabs]
// [preview [pdf|picture|text|video]...]`; no name runs both.
import { availableParallelism, loadavg } from "node:os";
import process from "node:process";
import { FILE_BYTES, previewMemory, PREVIEW_TARGET, VIEWER_TARGET_MIB } from "./previewMemory";
import { atSwitches, EARLY_SWITCHES, LATE_SWITCHES, tabMemory, TARGET, type TabMemory } from "./tabMemory";

const machineLoad = () => `load average ${loadavg()[0].toFixed(1)} on ${availableParallelism()} cores`;

/** The mappings that grew most between the two counts. */
function growth(memory: TabMemory, rows = 6): string[] {
  const names = new Set([...memory.early.keys(), ...memory.late.keys()]);
  return [...names]
    .map((name) => ({ name, early: memory.early.get(name) ?? 0, late: memory.late.get(name) ?? 0 }))
    .sort((a, b) => b.late - b.early - (a.late - a.early))
    .slice(0, rows)
    .map((m) => `| ${m.name} | ${m.early.toFixed(1)} | ${m.late.toFixed(1)} |`);
}

const MIB = 1_048_576;

async function previews(binary: string, names: string[]): Promise<void> {
  const memory = await previewMemory(binary, names);
  const fileMib = FILE_BYTES / MIB;
  console.log(`| preview of a ${fileMib.toFixed(1)} MiB file | peak PSS of the main window's web process (MiB) | against the file | target | shown after | network process at the end (MiB) |\n|---|---|---|---|---|---|`);
  for (const row of memory.rows) {
    const ratio = row.peakMib / fileMib;
    console.log(`| ${row.name} | ${row.peakMib.toFixed(1)} | ${ratio.toFixed(2)} | <= ${PREVIEW_TARGET}: ${ratio <= PREVIEW_TARGET ? "met" : "NOT met"} | ${row.shown ? `${(row.ms / 1000).toFixed(1)} s` : "not seen"} | ${row.networkMib.toFixed(1)} |`);
  }
  console.log(`\nmain window's web process on the library before any preview: ${memory.libraryMib.toFixed(1)} MiB`);
  const met = memory.viewerMib <= VIEWER_TARGET_MIB ? "met" : "NOT met";
  console.log(`hidden viewer window's web process after sign-in: ${memory.viewerMib.toFixed(1)} MiB PSS (target <= ${VIEWER_TARGET_MIB}: ${met}) (${machineLoad()})`);
  console.log(`\n| viewer mapping (largest) | MiB |\n|---|---|`);
  for (const [name, mib] of [...memory.viewerMappings].sort((a, b) => b[1] - a[1]).slice(0, 8)) console.log(`| ${name} | ${mib.toFixed(1)} |`);
}

export async function main(args: string[] = process.argv.slice(2)): Promise<number> {
  const binary = process.env.VESK_BINARY;
  if (!binary) {
    console.error("VESK_BINARY names the program to measure");
    return 2;
  }
  const group = args[0];
  try {
    console.log(`start: ${machineLoad()}`);
    if (group !== "tabs") await previews(binary, group === "preview" ? args.slice(1) : []);
    if (group === "preview") return 0;
    const memory = await tabMemory(binary);
    const late = atSwitches(memory, LATE_SWITCHES);
    const early = atSwitches(memory, EARLY_SWITCHES);
    const ratio = late / early;
    console.log("| benchmark | measured | baseline | ratio | target |\n|---|---|---|---|---|");
    console.log(
      `| main window's web process after ${LATE_SWITCHES} tab switches over 11 tabs (PSS, MiB), against after ${EARLY_SWITCHES} | ${late.toFixed(1)} | ${early.toFixed(1)} | ${ratio.toFixed(2)} | <= ${TARGET} |`,
    );
    console.log(`  ${ratio <= TARGET ? "met" : "NOT met"} (${machineLoad()})`);
    console.log(`\nPSS after every ${memory.series[0].switches} switches (MiB): ${memory.series.map((s) => s.mib.toFixed(1)).join(", ")}`);
    console.log(`\n| mapping (most grown) | after ${EARLY_SWITCHES} (MiB) | after ${LATE_SWITCHES} (MiB) |\n|---|---|---|`);
    for (const row of growth(memory)) console.log(row);
    return 0;
  } catch (error) {
    console.error(error instanceof Error ? (error.stack ?? error.message) : error);
    return 1;
  }
}
