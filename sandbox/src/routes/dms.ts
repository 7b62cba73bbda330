import type { Handler } from "../context.js";
import type { Router } from "../http/router.js";
import { accessProfileRoutes } from "./dms/accessProfiles.js";
import { clientRoutes } from "./dms/clients.js";
import { customFieldRoutes } from "./dms/customFields.js";
import { documentCountRoutes } from "./dms/documentCounts.js";
import { documentRoutes } from "./dms/documents.js";
import { documentSharingRoutes } from "./dms/documentSharing.js";
import { documentStateRoutes } from "./dms/documentStates.js";
import { storageRoutes } from "./dms/storage.js";
import { tagRoutes } from "./dms/tags.js";

// The document library of one company. The fixed document paths (trash, previews, counts) come before
// "/documents/:id" so that they are not read as ids.
export function dmsRoutes<R extends Router<Handler>>(router: R): R {
  const base = "/api/v1/companies/:companyId/dms";
  const groups = [tagRoutes, clientRoutes, documentStateRoutes, documentCountRoutes, documentRoutes, documentSharingRoutes, customFieldRoutes, storageRoutes, accessProfileRoutes];
  return groups.reduce((r, add) => add(r, base), router);
}
