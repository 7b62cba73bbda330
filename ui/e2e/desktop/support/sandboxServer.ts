// The sandbox ERP server on the port the desktop program was built for, and its request log.
import { startSandbox as startServer } from "../../support/sandbox";

export interface LoggedRequest {
  method: string;
  path: string;
  query: Record<string, string[]>;
  authorization: boolean;
  status: number | null;
  body: { kind: string; keys?: string[]; compact?: boolean; email?: string; fields?: string[] };
  /** The client closed the connection before the answer was out. */
  abandoned?: boolean;
}

export interface Sandbox {
  origin: string;
  requests(): Promise<LoggedRequest[]>;
  clearLog(): Promise<void>;
  /** The next request with this method and path fails as the test hook's rule says. */
  failNext(rule: Record<string, unknown>): Promise<void>;
  /** The company's newest document as the server stores it, read with the user's own sign-in. */
  newestDocument(creds: { email: string; password: string }, companyId: string): Promise<Record<string, unknown>>;
  pause(): void;
  resume(): void;
  stop(): Promise<void>;
}

export async function startSandbox(port: number): Promise<Sandbox> {
  const server = await startServer(port);
  const origin = server.url;
  return {
    origin,
    requests: async () => (await (await fetch(`${origin}/__sandbox/requests`)).json()) as LoggedRequest[],
    clearLog: async () => void (await fetch(`${origin}/__sandbox/requests`, { method: "DELETE" })),
    failNext: async (rule) => {
      const answer = await fetch(`${origin}/__sandbox/scenario`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ fail_next: rule }) });
      if (!answer.ok) throw new Error(`fail_next refused: HTTP ${answer.status}`);
    },
    newestDocument: async (creds, companyId) => {
      const call = async (path: string, init: RequestInit = {}) => (await fetch(`${origin}${path}`, init)).json();
      const { token } = await call("/api/auth/login", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(creds) });
      const auth = { headers: { Authorization: `Bearer ${token}` } };
      const documents = `/api/v1/companies/${encodeURIComponent(companyId)}/dms/documents`;
      const listed: Array<{ id: string }> = await call(`${documents}?range=all`, auth);
      const newest = listed.map((doc) => Number(doc.id)).reduce((a, b) => Math.max(a, b));
      return call(`${documents}/${newest}`, auth);
    },
    pause: server.pause,
    resume: server.resume,
    stop: server.stop,
  };
}
