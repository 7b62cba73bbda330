import { requireMember } from "../auth/guard.js";
import { booksOf } from "../books/companyBooks.js";
import { tierLedgerDetail, tierLedgerSummary } from "../books/tierLedger.js";
import { json, type Ctx, type Handler } from "../context.js";
import { notFound } from "../http/errors.js";
import type { Router } from "../http/router.js";

const period = (ctx: Ctx) => ({ from: ctx.url.searchParams.get("from"), to: ctx.url.searchParams.get("to") });

const summary: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  return json(tierLedgerSummary(booksOf(ctx.app.store, companyId), period(ctx)));
};

const detail: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const found = tierLedgerDetail(booksOf(ctx.app.store, companyId), ctx.params.tierId ?? "", period(ctx));
  if (!found) throw notFound("Third party not found");
  return json(found);
};

export function tierLedgerRoutes<R extends Router<Handler>>(router: R): R {
  return router
    .add("GET", "/api/v1/companies/:companyId/tier-ledger", summary)
    .add("GET", "/api/v1/companies/:companyId/tier-ledger/:tierId", detail);
}
