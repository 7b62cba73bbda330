// The memory of the program's web processes, read from /proc: PSS, and where it lies by mapping.
import { readFileSync } from "node:fs";
import { treeOf } from "../host/idle-cpu/procStat";

/** The program's web processes, in the order they started (the login page first, then the main
 * window's page, then the picture-in-picture page). */
export function webProcesses(program: number): number[] {
  return treeOf(program)
    .filter((proc) => proc.ppid === program && proc.name.startsWith("WebKitWebProc"))
    .map((proc) => proc.pid);
}

/** Proportional set size in MiB (shared pages split between their users). */
export function pssMib(pid: number): number {
  const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
  return Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? NaN) / 1024;
}

/** PSS in MiB by kind of mapping: each file by its name, anonymous memory and the heap as such. */
export function pssByMapping(pid: number): Map<string, number> {
  const byMapping = new Map<string, number>();
  let current = "";
  for (const line of readFileSync(`/proc/${pid}/smaps`, "utf8").split("\n")) {
    const header = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/.exec(line);
    if (header) {
      const path = header[1].trim();
      current = path === "" ? "[anonymous]" : path.replace(/ \(deleted\)$/, "").replace(/^\/memfd:.*/, "[memfd]");
      continue;
    }
    const pss = /^Pss:\s+(\d+) kB/.exec(line);
    if (pss) byMapping.set(current, (byMapping.get(current) ?? 0) + Number(pss[1]) / 1024);
  }
  return byMapping;
}
