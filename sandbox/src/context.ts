import type { IncomingMessage } from "node:http";
import type { Sessions } from "./auth/sessions.js";
import type { Store } from "./data/store.js";
import type { Params } from "./http/router.js";
import type { LogEntry } from "./requestLog.js";
import type { Downloads } from "./downloads.js";
import type { FailNext } from "./failNext.js";

// Settings a test may change while the server runs.
export interface Tunables {
  slowMs: number;
  /** Entries are stored with the time they were made; off, they carry none, as the ERP server's contract has it. */
  entryTimes: boolean;
}

export interface App {
  store: Store;
  sessions: Sessions;
  downloads: Downloads;
  tunables: Tunables;
  failNext: FailNext;
  origin: () => string;
}

export interface Ctx {
  app: App;
  req: IncomingMessage;
  url: URL;
  params: Params;
  raw: Buffer;
  log: LogEntry | null;
}

export type Reply =
  | { status: number; json: unknown }
  | { status: number; bytes: Buffer; contentType: string; headers?: Record<string, string> }
  | { status: 204 };

export type Handler = (ctx: Ctx) => Reply | Promise<Reply>;

export const json = (value: unknown, status = 200): Reply => ({ status, json: value });
export const noContent = (): Reply => ({ status: 204 });
