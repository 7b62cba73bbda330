// One suite's world: a private desktop, the sandbox server on the port the bundle was built for,
// and a driver for the program; stopped in the reverse order.
import { afterAll, beforeAll } from "vitest";
import { DesktopDriver, SHOTS_DIR } from "./desktopDriver";
import { startDesktopSession, type DesktopSession } from "./desktopSession";
import { startSandbox, type Sandbox } from "./sandboxServer";
import { describeScreenWith } from "./waits";

const PORT = Number(process.env.VESK_SANDBOX_PORT ?? 8787);

export interface DesktopProgram {
  session: DesktopSession;
  sandbox: Sandbox;
  app: DesktopDriver;
}

export async function startDesktopProgram(binary: string, extraEnv: NodeJS.ProcessEnv = {}): Promise<DesktopProgram> {
  const session = await startDesktopSession();
  const sandbox = await startSandbox(PORT);
  console.log(`screenshots in ${SHOTS_DIR}`);
  const app = new DesktopDriver(session, binary, extraEnv);
  describeScreenWith((what) => app.describeScreen(what));
  return { session, sandbox, app };
}

/** Stops what was started, also after a start that failed half-way. */
export async function stopDesktopProgram({ app, sandbox, session }: Partial<DesktopProgram>): Promise<void> {
  describeScreenWith(null);
  await app?.quit();
  await sandbox?.stop();
  await session?.stop();
}

/** The program for the enclosing describe block: started (then `prepare`d) before its tests, stopped after them. */
export function programPerSuite(binary: string, prepare?: (program: DesktopProgram) => Promise<void>): DesktopProgram {
  const program = {} as DesktopProgram;
  beforeAll(async () => {
    Object.assign(program, await startDesktopProgram(binary));
    await prepare?.(program);
  });
  afterAll(() => stopDesktopProgram(program));
  return program;
}
