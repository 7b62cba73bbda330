import type { Handler } from "../context.js";
import { notFound } from "../http/errors.js";
import type { Router } from "../http/router.js";
import { UNTRUSTED_CONTENT, attachment } from "./fileHeaders.js";

// Bytes behind a download address handed out by .../download.
const file: Handler = (ctx) => {
  const grant = ctx.app.downloads.lookup(ctx.params.grant ?? "");
  const bytes = grant && ctx.app.store.files.get(grant.fileKey);
  if (!grant || !bytes) throw notFound("Download link is unknown or has expired");
  return {
    status: 200,
    bytes,
    contentType: grant.mimeType,
    headers: { "Content-Disposition": attachment(grant.fileName), ...UNTRUSTED_CONTENT },
  };
};

export function fileRoutes<R extends Router<Handler>>(router: R): R {
  return router.add("GET", "/files/:grant", file);
}
