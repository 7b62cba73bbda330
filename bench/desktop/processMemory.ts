// The memory of the program's web processes, read from /proc: PSS, and where it lies by mapping.
import { readFileSync, readdirSync } from "node:fs";

interface ProcessStat {
  pid: number;
  parent: number;
  name: string;
  started: number;
}

function stat(pid: number): ProcessStat | undefined {
  try {
    const text = readFileSync(`/proc/${pid}/stat`, "utf8");
    const open = text.indexOf("(");
    const close = text.lastIndexOf(")");
    // After the name: state, parent, ...; the start time is the 20th field after it.
    const fields = text.slice(close + 2).split(" ");
    return { pid, parent: Number(fields[1]), name: text.slice(open + 1, close), started: Number(fields[19]) };
  } catch {
    return undefined;
  }
}

/** The program's web processes, in the order they started (the login page first, then the main
 * window's page, then the picture-in-picture page). */
export function webProcesses(program: number): number[] {
  const children = readdirSync("/proc")
    .filter((name) => /^\d+$/.test(name))
    .map((name) => stat(Number(name)))
    .filter((s): s is ProcessStat => s !== undefined && s.parent === program && s.name.startsWith("WebKitWebProc"));
  return children.sort((a, b) => a.started - b.started).map((s) => s.pid);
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
