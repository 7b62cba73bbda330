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

export interface Credentials {
  email: string;
  password: string;
}

export interface Sandbox {
  origin: string;
  requests(): Promise<LoggedRequest[]>;
  clearLog(): Promise<void>;
  /** The next request with this method and path fails as the test hook's rule says. */
  failNext(rule: Record<string, unknown>): Promise<void>;
  /** A request to the server signed in as the user, as another client of the server would send it. */
  callAs(creds: Credentials, path: string, init?: RequestInit): Promise<Response>;
  /** The company's newest document as the server stores it, read with the user's own sign-in. */
  newestDocument(creds: Credentials, companyId: string): Promise<Record<string, unknown>>;
  pause(): void;
  resume(): void;
  stop(): Promise<void>;
}

export async function startSandbox(port: number): Promise<Sandbox> {
  const server = await startServer(port);
  const origin = server.url;
  const callAs = async (creds: Credentials, path: string, init: RequestInit = {}) => {
    const login = await fetch(`${origin}/api/auth/login`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(creds) });
    const { token } = (await login.json()) as { token: string };
    return fetch(`${origin}${path}`, { ...init, headers: { ...init.headers, Authorization: `Bearer ${token}` } });
  };
  return {
    origin,
    requests: async () => (await (await fetch(`${origin}/__sandbox/requests`)).json()) as LoggedRequest[],
    clearLog: async () => void (await fetch(`${origin}/__sandbox/requests`, { method: "DELETE" })),
    failNext: async (rule) => {
      const answer = await fetch(`${origin}/__sandbox/scenario`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ fail_next: rule }) });
      if (!answer.ok) throw new Error(`fail_next refused: HTTP ${answer.status}`);
    },
    callAs,
    newestDocument: async (creds, companyId) => {
      const documents = `/api/v1/companies/${encodeURIComponent(companyId)}/dms/documents`;
      const listed = (await (await callAs(creds, `${documents}?range=all`)).json()) as Array<{ id: string }>;
      const newest = listed.map((doc) => Number(doc.id)).reduce((a, b) => Math.max(a, b));
      return (await callAs(creds, `${documents}/${newest}`)).json() as Promise<Record<string, unknown>>;
    },
    pause: server.pause,
    resume: server.resume,
    stop: server.stop,
  };
}
