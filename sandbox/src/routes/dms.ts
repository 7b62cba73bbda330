import type { Handler } from "../context.js";
import type { Router } from "../http/router.js";
import { clientRoutes } from "./dms/clients.js";
import { documentRoutes } from "./dms/documents.js";
import { tagRoutes } from "./dms/tags.js";

// The document library of one company.
export function dmsRoutes<R extends Router<Handler>>(router: R): R {
  const base = "/api/v1/companies/:companyId/dms";
  return documentRoutes(clientRoutes(tagRoutes(router, base), base), base);
}
