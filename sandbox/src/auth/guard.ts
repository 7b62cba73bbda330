import type { Ctx } from "../context.js";
import type { UserRecord } from "../data/types.js";
import { forbidden, unauthorized } from "../http/errors.js";
import { bearerToken } from "./sessions.js";

export interface CompanyAccess {
  user: UserRecord;
  companyId: string;
  role: string;
  permissions: string[];
}

export function requireUser(ctx: Ctx): UserRecord {
  const token = bearerToken(ctx.req.headers.authorization);
  if (!token) throw unauthorized("Missing bearer token");
  const userId = ctx.app.sessions.userIdOf(token);
  const user = userId === undefined ? undefined : ctx.app.store.userById(userId);
  if (!user) throw unauthorized("Invalid or expired token");
  return user;
}

// An unknown company and a company the user does not belong to answer alike, so ids cannot be probed.
export function requireMember(ctx: Ctx): CompanyAccess {
  const user = requireUser(ctx);
  const companyId = ctx.params.companyId ?? "";
  const membership = ctx.app.store.membership(user.id, companyId);
  if (!membership) throw forbidden("Access denied: not a member of this company");
  return { user, companyId, role: membership.role, permissions: ctx.app.store.permissionsOf(membership.role) };
}

export function requirePermission(access: CompanyAccess, permission: string): void {
  if (!access.permissions.includes(permission)) throw forbidden(`Permission denied: ${permission}`);
}
