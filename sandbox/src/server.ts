import { createServer, type IncomingMessage, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { fileURLToPath } from "node:url";
import { Sessions } from "./auth/sessions.js";
import type { App, Ctx, Handler, Reply } from "./context.js";
import { SavedState, type Change } from "./data/savedState.js";
import { loadSeed } from "./data/seed.js";
import { Store } from "./data/store.js";
import { Downloads } from "./downloads.js";
import { FailNext, type Injection } from "./failNext.js";
import { BodyTooLarge, closeAfterAnswer, readRaw } from "./http/body.js";
import { sendEndless } from "./http/endlessAnswer.js";
import { answerPreflight, applyCors, isAllowedOrigin, isPreflight } from "./http/cors.js";
import { HttpError, forbidden } from "./http/errors.js";
import { Router } from "./http/router.js";
import { RequestLog, loggableHeaders, queryOf, summarizeBody } from "./requestLog.js";
import { authRoutes } from "./routes/auth.js";
import { booksRoutes } from "./routes/books/index.js";
import { dmsRoutes } from "./routes/dms.js";
import { entryRoutes } from "./routes/entries.js";
import { templateRoutes } from "./routes/templates.js";
import { fileRoutes } from "./routes/files.js";
import { hookRoutes } from "./routes/hooks.js";
import { memberRoutes } from "./routes/members.js";
import { statementTemplateRoutes } from "./routes/statementTemplates.js";
import { statementRoutes } from "./routes/statements.js";
import { tierLedgerRoutes } from "./routes/tierLedger.js";

export const FIXTURES_DIR = fileURLToPath(new URL("../fixtures", import.meta.url));
const LOOPBACK = "127.0.0.1";

export interface SandboxOptions {
  port?: number;
  slowMs?: number;
  fixturesDir?: string;
  /** Folder where the whole state is kept between runs; without it everything stays in memory. */
  stateDir?: string;
  /** With stateDir: start from the seed, which then replaces the saved state. */
  fresh?: boolean;
}

export interface Sandbox {
  url: string;
  port: number;
  app: App;
  log: RequestLog;
  /** Where the state is kept, and whether this run started from it; null when kept in memory only. */
  state: { path: string; restored: boolean } | null;
  close(): Promise<void>;
}

/** The server could not take its port; `taken` when another program holds it. */
export class CannotListen extends Error {
  readonly taken: boolean;

  constructor(port: number, cause: NodeJS.ErrnoException) {
    super(`sandbox: cannot listen on port ${port}: ${cause.message}`);
    this.taken = cause.code === "EADDRINUSE";
  }
}

const HOOK_PREFIX = "/__sandbox/";
const READ_ONLY_METHODS = new Set(["GET", "HEAD", "OPTIONS"]);

function isLoopbackPeer(req: IncomingMessage): boolean {
  const addr = req.socket.remoteAddress ?? "";
  return addr === "127.0.0.1" || addr === "::1" || addr === "::ffff:127.0.0.1";
}

function send(res: ServerResponse, reply: Reply): void {
  if (!("json" in reply) && !("bytes" in reply)) {
    res.writeHead(204);
    res.end();
    return;
  }
  if ("json" in reply) {
    const text = JSON.stringify(reply.json ?? null);
    res.writeHead(reply.status, { "Content-Type": "application/json; charset=utf-8" });
    res.end(text);
    return;
  }
  res.writeHead(reply.status, {
    "Content-Type": reply.contentType,
    "Content-Length": String(reply.bytes.length),
    ...reply.headers,
  });
  res.end(reply.bytes);
}

/**
 * The change is applied and kept; its answer is cut after the status line, so the client gets no
 * usable answer. (A connection closed before any answer byte is one a browser may send the
 * request again on, by itself.)
 */
function cutAnswer(res: ServerResponse, reply: Reply): void {
  // A 204 has no body to cut: it is cut as the 200 it stands for.
  res.writeHead(reply.status === 204 ? 200 : reply.status, { "Content-Type": "application/json; charset=utf-8", "Content-Length": "1000" });
  res.write("{");
  res.socket?.destroySoon();
}

function failure(err: unknown): Reply {
  if (err instanceof HttpError) return { status: err.status, json: { error: err.message } };
  console.error("sandbox: unexpected failure:", err instanceof Error ? err.message : err);
  return { status: 500, json: { error: "Internal server error" } };
}

export async function startSandbox(options: SandboxOptions = {}): Promise<Sandbox> {
  const seed = loadSeed(options.fixturesDir ?? FIXTURES_DIR);
  let origin = "";
  const store = new Store(seed);
  const sessions = new Sessions();
  const saved = options.stateDir === undefined ? null : new SavedState(options.stateDir, store, sessions);
  // Requests wait until the saved state is read, which is once the folder is held and the port taken:
  // a start refused for either leaves the folder as it was.
  let letIn!: () => void;
  const opened = new Promise<void>((resolve) => (letIn = resolve));
  const app: App = {
    store,
    sessions,
    downloads: new Downloads(),
    tunables: { slowMs: options.slowMs ?? 3000, entryTimes: true },
    failNext: new FailNext(),
    origin: () => origin,
  };
  const log = new RequestLog();
  const api = templateRoutes(
    entryRoutes(
      statementRoutes(
        statementTemplateRoutes(tierLedgerRoutes(booksRoutes(fileRoutes(dmsRoutes(memberRoutes(authRoutes(new Router<Handler>()))))))),
      ),
    ),
  );
  const hooks = hookRoutes(new Router<Handler>(), log);

  async function handle(req: IncomingMessage, res: ServerResponse): Promise<void> {
    await opened;
    const url = new URL(req.url ?? "/", origin);
    const isHook = url.pathname.startsWith(HOOK_PREFIX);
    applyCors(req, res);
    if (isPreflight(req)) {
      answerPreflight(req, res);
      return;
    }
    let reply: Reply;
    let change: Change | null = null;
    let injected: Injection | null = null;
    const ctx: Ctx = { app, req, url, params: {}, raw: Buffer.alloc(0), log: null };
    const logRequest = () => {
      const entry = log.add({
        method: req.method ?? "",
        path: url.pathname,
        query: queryOf(url.searchParams),
        headers: loggableHeaders(req.headers),
        authorization: req.headers.authorization !== undefined,
        body: summarizeBody(ctx.raw, req.headers["content-type"] ?? ""),
      });
      ctx.log = entry;
      res.once("close", () => {
        if (!res.writableFinished) entry.abandoned = true;
      });
    };
    try {
      ctx.raw = await readRaw(req);
      if (!isHook) {
        logRequest();
      } else if (!isLoopbackPeer(req) || (req.headers.origin && !isAllowedOrigin(req.headers.origin))) {
        throw forbidden("Test hooks are for loopback callers only");
      }
      injected = isHook ? null : app.failNext.take(req.method ?? "", url.pathname);
      if (injected?.kind === "endless") {
        if (ctx.log) ctx.log.status = 200;
        sendEndless(res, injected.endless, injected.chunk);
        return;
      }
      if (injected?.kind === "answer") {
        reply = injected.answer;
      } else {
        if (injected?.kind === "hold" && !(await injected.released)) {
          // dropped at a reset: the request never runs and gets no answer
          res.destroy();
          return;
        }
        // Begun before the handler touches the store, so its answer waits for the write holding it.
        if (saved && !READ_ONLY_METHODS.has(req.method ?? "")) change = saved.begin();
        const match = (isHook ? hooks : api).match(req.method ?? "", url.pathname);
        ctx.params = match.params;
        reply = await match.handler(ctx);
      }
    } catch (err) {
      reply = failure(err);
      // A refused body is logged too (without its parts), so a test sees the refusal.
      if (err instanceof BodyTooLarge) {
        if (!isHook) logRequest();
        closeAfterAnswer(req, res);
      }
    }
    // The answer leaves once the state holding the change is on disk, so a crash right after it
    // still keeps the change; a change that could not be written is refused.
    if (change) {
      const done = reply;
      reply = await change.kept().then(
        () => done,
        (err: unknown) => ({ status: 503, json: { error: err instanceof Error ? err.message : String(err) } }),
      );
    }
    if (ctx.log) ctx.log.status = reply.status;
    if (injected?.kind === "lose_answer") {
      cutAnswer(res, reply);
      return;
    }
    send(res, reply);
  }

  const server = createServer((req, res) => {
    handle(req, res).catch((err: unknown) => {
      console.error("sandbox: could not answer:", err instanceof Error ? err.message : err);
      if (!res.headersSent) res.writeHead(500);
      res.end();
    });
  });
  // Idle connections are left for the client to close. A server that ends them after its own idle
  // time races every client that sends its next request on one at that moment: the request is lost
  // as a broken pipe, which a loaded machine's test runs met now and then.
  server.keepAliveTimeout = 0;
  const closeServer = () =>
    new Promise<void>((resolve, reject) => {
      server.closeAllConnections();
      server.close((err) => (err ? reject(err) : resolve()));
    });
  await saved?.take();
  let restored: boolean;
  try {
    await new Promise<void>((resolve, reject) => {
      server.once("error", (err: NodeJS.ErrnoException) => reject(new CannotListen(options.port ?? 0, err)));
      server.listen(options.port ?? 0, LOOPBACK, () => resolve());
    });
    origin = `http://${LOOPBACK}:${(server.address() as AddressInfo).port}`;
    restored = saved !== null && (await saved.open(options.fresh === true));
  } catch (err) {
    if (server.listening) await closeServer();
    await saved?.release();
    throw err;
  }
  letIn();
  const port = (server.address() as AddressInfo).port;
  return {
    url: origin,
    port,
    app,
    log,
    state: saved && { path: saved.path, restored },
    close: async () => {
      try {
        app.failNext.clear();
        await closeServer();
      } finally {
        await saved?.release();
      }
    },
  };
}
