// The suite's waits, as the shared ones, but a wait that times out also tells what the screen
// showed: the program's windows and a screenshot kept with the results. One program runs per
// test file, so the file's driver registers itself as the screen to describe.
import { actUntil as actUntilBare, eventually as eventuallyBare } from "../../support/processes";

type ScreenDescriber = (what: string) => Promise<string>;

let describeScreen: ScreenDescriber | null = null;

export function describeScreenWith(describer: ScreenDescriber | null) {
  describeScreen = describer;
}

async function told<T>(wait: Promise<T>, what: string): Promise<T> {
  try {
    return await wait;
  } catch (error) {
    if (!describeScreen || !(error instanceof Error) || !error.message.startsWith("timed out")) throw error;
    const shown = await describeScreen(what).catch((failure: unknown) => `the screen could not be read (${String(failure)})`);
    error.message = `${error.message}; ${shown}`;
    throw error;
  }
}

export function eventually<T>(check: () => Promise<T | undefined | false>, message: string, timeoutMs?: number): Promise<T> {
  return told(eventuallyBare(check, message, timeoutMs), message);
}

export function actUntil(act: () => Promise<unknown>, done: () => Promise<boolean>, message: string, tryMs: number, timeoutMs?: number) {
  return told(actUntilBare(act, done, message, tryMs, timeoutMs), message);
}
