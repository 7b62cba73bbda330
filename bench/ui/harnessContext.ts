// Stands in for Vitest around the browser harness: runs the harness's global set-up (sandbox, UI
// build, static server) and answers the harness's `inject` calls with what the set-up provided.
import setup from "../../ui/e2e/support/globalSetup";

const provided = new Map<string, unknown>();

export function inject<T = string>(key: string): T {
  if (!provided.has(key)) throw new Error(`the harness asked for "${key}" before the bench started it`);
  return provided.get(key) as T;
}

/** Starts the harness's servers once; the answer stops them and removes the build. */
export async function startHarness(): Promise<() => Promise<void>> {
  const project = { provide: (key: string, value: unknown) => provided.set(key, value) };
  const teardown = await setup(project as unknown as Parameters<typeof setup>[0]);
  return async () => {
    await teardown();
    provided.clear();
  };
}
