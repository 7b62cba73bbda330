// The suite's display (scripts/with-xvfb) takes every client while others come and go: the tests'
// short xdotool calls are often its only clients, and a program starting as the last of them
// leaves must still open the display.
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { afterAll, beforeAll, expect, it } from "vitest";
import { startDesktopSession, type DesktopSession } from "./support/desktopSession";

let session: DesktopSession;

beforeAll(async () => {
  session = await startDesktopSession();
});

afterAll(() => session?.stop());

// Four shells, each opening and closing the display again and again; each prints how many opens failed.
const CHURN = `for w in 1 2 3 4; do (f=0; for i in $(seq 1 200); do xdpyinfo -queryExtensions >/dev/null 2>&1 || f=$((f+1)); done; echo $f) & done; wait`;

it("lets four clients at a time open and close the display without one refused", async () => {
  // Longer than a session command's bound: on a busy machine the opens take their time.
  const { stdout } = await promisify(execFile)("sh", ["-c", CHURN], { env: session.env, timeout: 200_000 });
  const refused = stdout.split("\n").filter(Boolean).map(Number);
  expect(refused).toEqual([0, 0, 0, 0]);
}, 240_000);
