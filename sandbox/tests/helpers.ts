import { afterAll, beforeEach } from "vitest";
import { startSandbox, type Sandbox } from "../src/server.js";

export const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
export const ACCOUNTANT = { email: "comptable@vesk.dz", password: "Compta2024!" };
export const VIEWER = { email: "lecteur@vesk.dz", password: "Lecture2024!" };

export interface Answer {
  status: number;
  headers: Headers;
  text: string;
  // Answers are checked by each test's matchers, so the parsed body stays loosely typed.
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  body: any;
}

// Any server with an address will do: one started in this process, or one run as its own program.
export class Client<S extends Pick<Sandbox, "url"> = Sandbox> {
  constructor(readonly sandbox: S) {}

  async call(
    method: string,
    path: string,
    opts: { token?: string; json?: unknown; form?: FormData; headers?: Record<string, string> } = {},
  ): Promise<Answer> {
    const headers: Record<string, string> = { ...opts.headers };
    if (opts.token !== undefined) headers.Authorization = `Bearer ${opts.token}`;
    let body: string | FormData | undefined;
    if (opts.json !== undefined) {
      headers["Content-Type"] = "application/json";
      body = JSON.stringify(opts.json);
    } else if (opts.form) {
      body = opts.form;
    }
    const res = await fetch(this.sandbox.url + path, { method, headers, body });
    const text = await res.text();
    let parsed: unknown;
    try {
      parsed = text ? JSON.parse(text) : undefined;
    } catch {
      parsed = undefined;
    }
    return { status: res.status, headers: res.headers, text, body: parsed };
  }

  async signIn(creds: { email: string; password: string }): Promise<string> {
    const answer = await this.call("POST", "/api/auth/login", { json: creds });
    if (answer.status !== 200) throw new Error(`sign-in of ${creds.email} failed: ${answer.status}`);
    return answer.body.token as string;
  }
}

export async function startClient(): Promise<Client> {
  return new Client(await startSandbox({ port: 0, slowMs: 300 }));
}

// A test file's own sandbox, signed in as `creds`, with the seed put back before each test and
// the server closed after the last.
export async function signedInSandbox(creds: { email: string; password: string }): Promise<{ client: Client; token: string }> {
  const client = await startClient();
  const token = await client.signIn(creds);
  beforeEach(() => client.call("POST", "/__sandbox/reset"));
  afterAll(() => client.sandbox.close());
  return { client, token };
}
