// The ledger of one account and the trial balance, computed from the company's entries.
import { accountLedger } from "../../books/accountLedger.js";
import { trialBalance } from "../../books/trialBalance.js";
import { json, type Ctx, type Handler } from "../../context.js";
import { badRequest } from "../../http/errors.js";
import type { Router } from "../../http/router.js";
import { BASE, booksFor } from "./common.js";

const DATE = /^\d{4}-\d{2}-\d{2}$/;

function dateParam(ctx: Ctx, name: string): string | null {
  const value = ctx.url.searchParams.get(name);
  if (!value) return null;
  if (!DATE.test(value)) throw badRequest(`Le paramètre ${name} doit être une date AAAA-MM-JJ`);
  return value;
}

const ledger: Handler = (ctx) =>
  json(accountLedger(booksFor(ctx), ctx.params.num ?? "", { from: dateParam(ctx, "from"), to: dateParam(ctx, "to") }));

const balance: Handler = (ctx) => {
  const leaf = ctx.url.searchParams.get("leaf");
  if (leaf !== null && leaf !== "" && leaf !== "true" && leaf !== "false") throw badRequest("Le paramètre leaf vaut true ou false");
  return json(
    trialBalance(booksFor(ctx), { from: dateParam(ctx, "from"), date: dateParam(ctx, "date"), aggregates: leaf === "false" }),
  );
};

export function figureRoutes<R extends Router<Handler>>(router: R): R {
  return router.add("GET", `${BASE}/ledger/:num`, ledger).add("GET", `${BASE}/trial-balance`, balance);
}
