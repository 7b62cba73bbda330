import { resolve } from "node:path";

export interface CliOptions {
  port: number;
  slowMs?: number;
  stateDir?: string;
  fresh?: boolean;
  /** Only checks that the state folder can be taken, then ends. */
  check?: boolean;
}

const USAGE = "usage: npm start -- [--port N] [--slow-ms N] [--state-dir DIR [--fresh | --check]]";

function integer(name: string, text: string | undefined, max: number): number {
  if (text === undefined || !/^\d+$/.test(text) || Number(text) > max) {
    throw new Error(`${name} needs a whole number from 0 to ${max}\n${USAGE}`);
  }
  return Number(text);
}

function folder(text: string | undefined): string {
  if (!text) throw new Error(`--state-dir needs a folder\n${USAGE}`);
  return resolve(text);
}

// Accepts "--port N" and "--port=N" forms.
export function parseArgs(argv: string[], defaultPort: number): CliOptions {
  const options: CliOptions = { port: defaultPort };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i]!;
    const [flag, inline] = arg.includes("=") ? [arg.slice(0, arg.indexOf("=")), arg.slice(arg.indexOf("=") + 1)] : [arg, undefined];
    const value = () => inline ?? argv[++i];
    if (flag === "--port") options.port = integer("--port", value(), 65535);
    else if (flag === "--slow-ms") options.slowMs = integer("--slow-ms", value(), 600_000);
    else if (flag === "--state-dir") options.stateDir = folder(value());
    else if (arg === "--fresh") options.fresh = true;
    else if (arg === "--check") options.check = true;
    else throw new Error(`unknown option ${arg}\n${USAGE}`);
  }
  if (options.fresh && options.stateDir === undefined) throw new Error(`--fresh needs --state-dir\n${USAGE}`);
  if (options.check && options.stateDir === undefined) throw new Error(`--check needs --state-dir\n${USAGE}`);
  return options;
}
