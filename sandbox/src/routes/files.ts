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

// A share link's address shows the shared document's current file, read only, while the link is
// valid and the document is not in the trash.
const sharedFile: Handler = (ctx) => {
  const { store } = ctx.app;
  const nowText = new Date().toISOString();
  const link = store.shareLinks.find((l) => l.token === ctx.params.token && l.expires_at > nowText);
  const doc = link && store.documents.find((d) => d.id === link.document_id && d.company_id === link.company_id && d.deleted_at === null);
  const bytes = doc && store.files.get(doc.file_key);
  if (!doc || !bytes) throw notFound("Share link is unknown or has expired");
  return {
    status: 200,
    bytes,
    contentType: doc.mime_type || "application/octet-stream",
    headers: { "Content-Disposition": attachment(doc.file_name, "inline"), "Cache-Control": "no-store", ...UNTRUSTED_CONTENT },
  };
};

export function fileRoutes<R extends Router<Handler>>(router: R): R {
  return router.add("GET", "/files/:grant", file).add("GET", "/share/:token", sharedFile);
}
