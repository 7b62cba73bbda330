// CPU time of a process tree read from /proc: the program and every process it started (web,
// network), each named by its command and, for web processes, the order they started in.
import { readdirSync, readFileSync, readlinkSync, realpathSync } from "node:fs";

export const TICKS_PER_SECOND = 100;

interface ProcInfo {
  pid: number;
  ppid: number;
  name: string;
  ticks: number;
  started: number;
}

function readProc(pid: number): ProcInfo | undefined {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    // The command sits in parentheses and may hold spaces; the fields follow its closing one.
    const close = stat.lastIndexOf(")");
    const name = stat.slice(stat.indexOf("(") + 1, close);
    const fields = stat.slice(close + 2).split(" ");
    return { pid, ppid: Number(fields[1]), name, ticks: Number(fields[11]) + Number(fields[12]), started: Number(fields[19]) };
  } catch {
    return undefined;
  }
}

function allProcs(): ProcInfo[] {
  return readdirSync("/proc")
    .filter((entry) => /^\d+$/.test(entry))
    .map((entry) => readProc(Number(entry)))
    .filter((info): info is ProcInfo => info !== undefined);
}

function environOf(pid: number): string[] {
  try {
    return readFileSync(`/proc/${pid}/environ`, "utf8").split("\0");
  } catch {
    return [];
  }
}

/** The pid of the running binary on the given display, if there is one. */
export function findProgram(binary: string, display: string): number | undefined {
  const wanted = realpathSync(binary);
  for (const proc of allProcs()) {
    let exe: string;
    try {
      exe = readlinkSync(`/proc/${proc.pid}/exe`);
    } catch {
      continue;
    }
    if (exe === wanted && environOf(proc.pid).includes(`DISPLAY=${display}`)) return proc.pid;
  }
  return undefined;
}

/** The root and its descendants, oldest first, with their CPU ticks so far. */
export function treeOf(root: number): ProcInfo[] {
  const procs = allProcs();
  const inTree = new Set([root]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const proc of procs) {
      if (!inTree.has(proc.pid) && inTree.has(proc.ppid)) {
        inTree.add(proc.pid);
        grew = true;
      }
    }
  }
  return procs.filter((proc) => inTree.has(proc.pid)).sort((a, b) => a.started - b.started || a.pid - b.pid);
}

export interface ProcessShare {
  label: string;
  percent: number;
}

/** Per-process share of one core over the window, and the tree's total; processes are labelled
 * by command, web processes numbered in start order. */
export async function sampleTree(root: number, seconds: number, wait: (ms: number) => Promise<unknown>): Promise<ProcessShare[]> {
  const before = new Map(treeOf(root).map((proc) => [proc.pid, proc.ticks]));
  const startedAt = performance.now();
  await wait(seconds * 1000);
  // A process that started during the window would bring its start-up cost: it is left out.
  const after = treeOf(root).filter((proc) => before.has(proc.pid));
  const elapsed = (performance.now() - startedAt) / 1000;
  let web = 0;
  const shares = after.map((proc) => {
    const label = proc.name.startsWith("WebKitWebProces") ? `web process ${++web}` : proc.name;
    return { label, percent: ((proc.ticks - before.get(proc.pid)!) / TICKS_PER_SECOND / elapsed) * 100 };
  });
  return [...shares, { label: "whole tree", percent: shares.reduce((sum, share) => sum + share.percent, 0) }];
}
