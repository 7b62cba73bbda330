import { requireMember } from "../../auth/guard.js";
import { json, type Handler } from "../../context.js";
import { countDocuments } from "../../dms/documentCounts.js";
import type { Router } from "../../http/router.js";
import { matchingDocuments } from "./documents.js";

// The figures of the list the same filters give, whatever page of it a client has read.
const counts: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  return json(countDocuments(matchingDocuments(ctx, companyId, ctx.url.searchParams)));
};

export function documentCountRoutes<R extends Router<Handler>>(router: R, base: string): R {
  return router.add("GET", `${base}/documents/counts`, counts);
}
