import { readFileSync } from "node:fs";
import { parseArgs } from "./args.js";
import { startSandbox } from "./server.js";

const defaultPort = Number(readFileSync(new URL("../default-port", import.meta.url), "utf8").trim());

let options;
try {
  options = parseArgs(process.argv.slice(2), defaultPort);
} catch (err) {
  console.error((err as Error).message);
  process.exit(2);
}

const sandbox = await startSandbox(options).catch((err: unknown) => {
  console.error(`sandbox: cannot listen on port ${options.port}: ${(err as Error).message}`);
  process.exit(1);
});
console.log(`sandbox listening on ${sandbox.url}`);

const stop = () => {
  sandbox.close().finally(() => process.exit(0));
};
process.on("SIGINT", stop);
process.on("SIGTERM", stop);
