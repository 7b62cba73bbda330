import type { Handler } from "../context.js";
import type { Router } from "../http/router.js";

export function dmsRoutes<R extends Router<Handler>>(router: R): R {
  return router;
}
