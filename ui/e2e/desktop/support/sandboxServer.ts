// The sandbox ERP server on the port the desktop program was built for, and its request log.
import { startSandbox as startServer } from "../../support/sandbox";

export interface LoggedRequest {
  method: string;
  path: string;
  query: Record<string, string[]>;
  authorization: boolean;
  status: number | null;
  body: { kind: string; keys?: string[]; compact?: boolean; email?: string; fields?: string[] };
}

export interface Sandbox {
  origin: string;
  requests(): Promise<LoggedRequest[]>;
  clearLog(): Promise<void>;
  stop(): Promise<void>;
}

export async function startSandbox(port: number): Promise<Sandbox> {
  const server = await startServer(port);
  const origin = server.url;
  return {
    origin,
    requests: async () => (await (await fetch(`${origin}/__sandbox/requests`)).json()) as LoggedRequest[],
    clearLog: async () => void (await fetch(`${origin}/__sandbox/requests`, { method: "DELETE" })),
    stop: server.stop,
  };
}
