import type { Handler } from "../../context.js";
import type { Router } from "../../http/router.js";
import { accountRoutes } from "./accounts.js";
import { figureRoutes } from "./figures.js";
import { fiscalYearRoutes } from "./fiscalYears.js";
import { tierRoutes } from "./tiers.js";
import { tierTypeRoutes } from "./tierTypes.js";

// The company's books: chart, third parties, ledgers, balances and fiscal years.
export function booksRoutes<R extends Router<Handler>>(router: R): R {
  return fiscalYearRoutes(figureRoutes(tierRoutes(tierTypeRoutes(accountRoutes(router)))));
}
