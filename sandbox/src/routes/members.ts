import { requireMember, requirePermission } from "../auth/guard.js";
import { json, type Handler } from "../context.js";
import type { Router } from "../http/router.js";

const members: Handler = (ctx) => {
  const access = requireMember(ctx);
  requirePermission(access, "members:read");
  const { store } = ctx.app;
  const rows = store.memberships
    .filter((m) => m.company_id === access.companyId)
    .flatMap((m) => {
      const user = store.userById(m.user_id);
      return user ? [{ user_id: user.id, username: user.username, email: user.email, role_name: m.role }] : [];
    });
  return json(rows);
};

const roles: Handler = (ctx) => {
  requireMember(ctx);
  return json(Object.entries(ctx.app.store.roles).map(([name, permissions]) => ({ id: name, name, permissions })));
};

const company: Handler = (ctx) => {
  const access = requireMember(ctx);
  const found = ctx.app.store.companiesFor(access.user.id).find((c) => c.id === access.companyId);
  return json(found);
};

export function memberRoutes<R extends Router<Handler>>(router: R): R {
  return router
    .add("GET", "/api/v1/companies/:companyId", company)
    .add("GET", "/api/v1/companies/:companyId/members", members)
    .add("GET", "/api/v1/companies/:companyId/roles", roles);
}
