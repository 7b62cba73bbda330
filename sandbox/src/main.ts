import { readFileSync } from "node:fs";
import { parseArgs } from "./args.js";
import { StateError, takeFolder } from "./data/savedState.js";
import { CannotListen, startSandbox } from "./server.js";

// The exit status when the port is taken, which a launcher tells apart from every other reason not to
// start (1) since only then choosing another port helps; 2 is a wrong command line.
const PORT_TAKEN = 3;

const defaultPort = Number(readFileSync(new URL("../default-port", import.meta.url), "utf8").trim());

let options;
try {
  options = parseArgs(process.argv.slice(2), defaultPort);
} catch (err) {
  console.error((err as Error).message);
  process.exit(2);
}

// A launcher asks whether a run could take the folder before it spends minutes building.
if (options.check && options.stateDir !== undefined) {
  try {
    await (await takeFolder(options.stateDir)).release();
    process.exit(0);
  } catch (err) {
    console.error(err instanceof StateError ? err.message : `sandbox: cannot check its folder: ${(err as Error).message}`);
    process.exit(1);
  }
}

const started = startSandbox(options).catch((err: unknown) => {
  if (err instanceof StateError || err instanceof CannotListen) console.error(err.message);
  else console.error(`sandbox: could not start: ${err instanceof Error ? err.message : String(err)}`);
  process.exit(err instanceof CannotListen && err.taken ? PORT_TAKEN : 1);
});

// Set before the first line is printed, which is when a launcher may already stop the server. Once
// only: a terminal's Ctrl-C may come both directly and relayed by a launcher, and a second stop must
// not cut the first one's last save short.
let stopping = false;
const stop = () => {
  if (stopping) return;
  stopping = true;
  void started.then((sandbox) => sandbox.close()).finally(() => process.exit(0));
};
process.on("SIGINT", stop);
process.on("SIGTERM", stop);
process.on("SIGHUP", stop);

const sandbox = await started;
console.log(`sandbox listening on ${sandbox.url}`);
if (sandbox.state) {
  console.log(`sandbox state kept in ${sandbox.state.path}${sandbox.state.restored ? ", restored from the last run" : ", started from the seed"}`);
}
