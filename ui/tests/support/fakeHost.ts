// A strict in-test host: answers the bridge protocol from handlers, fails loudly on a command it
// does not know, and delivers events asynchronously like the real host.
import { HOST_EVENT, REPLY_EVENT, REQUEST_EVENT, type WireRequest } from "../../src/bridge/protocol";

export type Handler = (args: Record<string, unknown>) => unknown;

export class HostRejection {
  constructor(readonly value: unknown) {}
}

export interface FakeHost {
  calls: { cmd: string; args: Record<string, unknown> }[];
  on(cmd: string, handler: Handler): void;
  push(event: string, payload?: unknown): Promise<void>;
  uninstall(): void;
}

export function installFakeHost(handlers: Record<string, Handler> = {}): FakeHost {
  const table = new Map(Object.entries(handlers));
  const calls: FakeHost["calls"] = [];
  const reply = (detail: object) =>
    queueMicrotask(() => document.dispatchEvent(new CustomEvent(REPLY_EVENT, { detail: JSON.stringify(detail) })));

  const onRequest = async (event: Event) => {
    const request = JSON.parse((event as CustomEvent).detail as string) as WireRequest;
    calls.push({ cmd: request.cmd, args: request.args });
    const handler = table.get(request.cmd);
    if (!handler) {
      reply({ id: request.id, ok: false, error: `Command ${request.cmd} not found` });
      throw new Error(`fake host: no handler for ${request.cmd}`);
    }
    try {
      const value = await handler(request.args);
      reply({ id: request.id, ok: true, value: value ?? null });
    } catch (error) {
      reply({ id: request.id, ok: false, error: error instanceof HostRejection ? error.value : String(error) });
    }
  };
  document.addEventListener(REQUEST_EVENT, onRequest);

  return {
    calls,
    on: (cmd, handler) => void table.set(cmd, handler),
    push: (event, payload = null) =>
      new Promise((resolve) =>
        setTimeout(() => {
          document.dispatchEvent(new CustomEvent(HOST_EVENT, { detail: JSON.stringify({ event, payload }) }));
          resolve();
        }, 0),
      ),
    uninstall: () => document.removeEventListener(REQUEST_EVENT, onRequest),
  };
}
