// A stand-in for the ERP server behind `fetch`: answers from a route table and records each
// request (method, path with query, JSON body or multipart part names).
import { vi } from "vitest";
import { API_BASE_URL } from "../../src/shell/api";
import { currentCompanyIdAtom } from "../../src/shell/session/sessionAtoms";
import { appStore } from "../../src/shell/state/jotai";
import { installFakeHost, type FakeHost } from "../support/fakeHost";

export interface Recorded {
  method: string;
  path: string;
  body?: unknown;
  parts?: string[];
  form?: FormData;
}

type Answer = unknown | ((request: Recorded) => unknown);
export class Status {
  constructor(
    readonly status: number,
    readonly body: unknown = { error: `HTTP ${status}` },
  ) {}
}

export interface FakeServer {
  requests: Recorded[];
  on(method: string, path: string, answer: Answer): void;
  restore(): void;
}

/** As a real fetch: a request given up rejects at once, whether its answer is held or not. */
function stoppable(signal: AbortSignal | null | undefined, answer: unknown): Promise<unknown> {
  if (!signal) return Promise.resolve(answer);
  const stopped = () => signal.reason ?? new DOMException("The request was given up", "AbortError");
  if (signal.aborted) return Promise.reject(stopped());
  return new Promise((resolve, reject) => {
    signal.addEventListener("abort", () => reject(stopped()), { once: true });
    Promise.resolve(answer).then(resolve, reject);
  });
}

/** Routes are "METHOD /path" under the company's "/dms" (or from "/companies" when they start so). */
export function startFakeServer(companyId = "1"): FakeServer {
  appStore.set(currentCompanyIdAtom, companyId);
  // The library tells the other windows of each deletion.
  const host: FakeHost = installFakeHost({ get_token: () => "token-1", "plugin:event|emit": () => null });
  const routes = new Map<string, Answer>();
  const requests: Recorded[] = [];
  const root = `${API_BASE_URL}/companies/${companyId}`;
  const fetchMock = vi.fn(async (input: RequestInfo | URL, init: RequestInit = {}) => {
    const url = String(input);
    const rest = url.startsWith(`${root}/dms`) ? url.slice(`${root}/dms`.length) : url.slice(API_BASE_URL.length);
    const recorded: Recorded = { method: init.method ?? "GET", path: rest };
    if (init.body instanceof FormData) {
      recorded.form = init.body;
      recorded.parts = [...init.body.keys()];
    } else if (typeof init.body === "string") recorded.body = JSON.parse(init.body);
    requests.push(recorded);
    const key = `${recorded.method} ${rest.split("?")[0]}`;
    if (!routes.has(key)) return new Response(JSON.stringify({ error: `no route ${key}` }), { status: 404 });
    const route = routes.get(key);
    const answer = await stoppable(init.signal, typeof route === "function" ? (route as (r: Recorded) => unknown)(recorded) : route);
    if (answer instanceof Status) {
      const body = typeof answer.body === "string" ? answer.body : JSON.stringify(answer.body);
      return new Response(body, { status: answer.status });
    }
    if (answer instanceof Blob) return new Response(answer, { status: 200 });
    if (answer === undefined) return new Response(null, { status: 204 });
    return new Response(JSON.stringify(answer), { status: 200 });
  });
  vi.stubGlobal("fetch", fetchMock);
  return {
    requests,
    on: (method, path, answer) => routes.set(`${method} ${path}`, answer),
    restore: () => {
      vi.unstubAllGlobals();
      host.uninstall();
      appStore.set(currentCompanyIdAtom, null);
    },
  };
}
