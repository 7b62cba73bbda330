import type { CompanyAccess } from "../auth/guard.js";
import type { Ctx } from "../context.js";
import type { DocumentRecord } from "../data/types.js";
import { notFound } from "../http/errors.js";

export type DocumentState = "live" | "any" | "trashed";

// A document of the caller's company by the path's id; "live" leaves trashed ones out.
export function findDocument(ctx: Ctx, access: CompanyAccess, state: DocumentState = "live"): DocumentRecord {
  const doc = ctx.app.store.documents.find((d) => d.id === ctx.params.id && d.company_id === access.companyId);
  const fits = doc && (state === "any" || (state === "live" ? doc.deleted_at === null : doc.deleted_at !== null));
  if (!doc || !fits) throw notFound("Document not found");
  return doc;
}
