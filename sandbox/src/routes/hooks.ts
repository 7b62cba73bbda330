import { json, noContent, type Handler } from "../context.js";
import { asObject, parseJson } from "../http/body.js";
import { badRequest, notFound } from "../http/errors.js";
import type { Router } from "../http/router.js";
import type { RequestLog } from "../requestLog.js";
import { readFailRule } from "../failNext.js";
import { grownFile } from "../dms/grownFile.js";

const MAX_GROWN_BYTES = 1024 * 1024 * 1024;

// Test hooks; the server only routes here for loopback peers.
export function hookRoutes<R extends Router<Handler>>(router: R, log: RequestLog): R {
  const requests: Handler = () => json(log.list());

  const reset: Handler = (ctx) => {
    const body = ctx.raw.length ? asObject(parseJson(ctx.raw)) : {};
    ctx.app.store.reset();
    ctx.app.downloads.clear();
    ctx.app.failNext.clear();
    ctx.app.tunables.entryTimes = true;
    if (body.sessions === true) ctx.app.sessions.clear();
    log.clear();
    return noContent();
  };

  const scenario: Handler = (ctx) => {
    const body = asObject(parseJson(ctx.raw));
    if (body.slow_ms !== undefined) {
      if (typeof body.slow_ms !== "number" || !Number.isFinite(body.slow_ms) || body.slow_ms < 0) {
        throw badRequest("slow_ms must be a non-negative number");
      }
      ctx.app.tunables.slowMs = body.slow_ms;
    }
    if (body.entry_times !== undefined) {
      if (typeof body.entry_times !== "boolean") throw badRequest("entry_times must be true or false");
      ctx.app.tunables.entryTimes = body.entry_times;
    }
    if (body.fail_next !== undefined) ctx.app.failNext.set(readFailRule(body.fail_next));
    return json({ slow_ms: ctx.app.tunables.slowMs, entry_times: ctx.app.tunables.entryTimes });
  };

  // Grows a stored document's file, for measuring the client on a large document.
  const growFile: Handler = (ctx) => {
    const body = asObject(parseJson(ctx.raw));
    const { store } = ctx.app;
    const doc = store.documents.find((d) => d.company_id === body.company_id && d.id === body.document_id);
    if (!doc) throw notFound("No such document");
    if (typeof body.bytes !== "number" || !Number.isInteger(body.bytes) || body.bytes < 0 || body.bytes > MAX_GROWN_BYTES) {
      throw badRequest("bytes must be a whole number of at most 1 GiB");
    }
    const file = grownFile(store.files.get(doc.file_key) ?? Buffer.alloc(0), doc.mime_type, body.bytes);
    store.files.set(doc.file_key, file);
    doc.size_bytes = file.length;
    return json({ size_bytes: file.length });
  };

  return router
    .add("GET", "/__sandbox/requests", requests)
    .add("DELETE", "/__sandbox/requests", () => (log.clear(), noContent()))
    .add("POST", "/__sandbox/reset", reset)
    .add("POST", "/__sandbox/scenario", scenario)
    .add("POST", "/__sandbox/grow-file", growFile)
    .add("POST", "/__sandbox/release", (ctx) => json({ released: ctx.app.failNext.release() }));
}
