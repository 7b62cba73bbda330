// A hand-driven apiFetch: every call waits until the test resolves or rejects it.
export interface PendingCall {
  path: string;
  init: RequestInit | undefined;
  resolve(value: unknown): Promise<void>;
  reject(error: unknown): Promise<void>;
}

export const calls: PendingCall[] = [];

const settle = () => new Promise<void>((r) => setTimeout(r, 0));

export function fakeApiFetch(path: string, init?: RequestInit): Promise<unknown> {
  return new Promise((resolve, reject) => {
    calls.push({
      path,
      init,
      resolve: async (value) => {
        resolve(value);
        await settle();
      },
      reject: async (error) => {
        reject(error);
        await settle();
      },
    });
  });
}

export function lastCall(): PendingCall {
  const call = calls.at(-1);
  if (!call) throw new Error("no request was made");
  return call;
}
