import { json, type Handler } from "../../context.js";
import type { FiscalYear } from "../../data/types.js";
import { badRequest, notFound } from "../../http/errors.js";
import { isCalendarDate } from "../../http/fields.js";
import type { Router } from "../../http/router.js";
import { BASE, bodyOf, booksFor, conflict } from "./common.js";

const list: Handler = (ctx) => json([...booksFor(ctx).fiscal_years].sort((a, b) => b.year - a.year));

const create: Handler = (ctx) => {
  const books = booksFor(ctx, "accounting:create");
  const { year, start_date, end_date } = bodyOf(ctx);
  if (typeof year !== "number" || !Number.isInteger(year) || year < 1900 || year > 2100) throw badRequest("Année invalide");
  if (!isCalendarDate(start_date) || !isCalendarDate(end_date)) throw badRequest("Dates invalides (AAAA-MM-JJ)");
  if (start_date > end_date) throw badRequest("La date de début doit précéder la date de fin");
  if (books.fiscal_years.some((y) => y.year === year)) throw conflict(`L'exercice ${year} existe déjà`);
  const created: FiscalYear = { id: ctx.app.store.newId(), year, start_date, end_date, status: "open", closed_at: null };
  books.fiscal_years.push(created);
  return json(created, 201);
};

const close: Handler = (ctx) => {
  const books = booksFor(ctx, "accounting:update");
  const year = books.fiscal_years.find((y) => y.id === ctx.params.id);
  if (!year) throw notFound("Exercice introuvable");
  if (year.status === "closed") throw conflict(`L'exercice ${year.year} est déjà clôturé`);
  year.status = "closed";
  year.closed_at = new Date().toISOString();
  return json(year);
};

export function fiscalYearRoutes<R extends Router<Handler>>(router: R): R {
  return router
    .add("GET", `${BASE}/fiscal-years`, list)
    .add("POST", `${BASE}/fiscal-years`, create)
    .add("POST", `${BASE}/fiscal-years/:id/close`, close);
}
