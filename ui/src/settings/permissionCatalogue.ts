// The permission keys a role or a member can hold ("resource:action"), and the role defaults.
export interface PermissionResource {
  key: string;
  label: string;
  actions: string[];
}

export const PERMISSION_CATALOGUE: PermissionResource[] = [
  { key: "accounting", label: "Accounting", actions: ["read", "create", "update", "delete", "post"] },
  { key: "entries", label: "Entries", actions: ["read", "create", "update", "delete"] },
  { key: "reports", label: "Reports", actions: ["read", "export"] },
  { key: "tiers", label: "Tiers", actions: ["read", "create", "update", "delete"] },
  { key: "templates", label: "Templates", actions: ["read", "create", "update", "delete"] },
  { key: "users", label: "Users", actions: ["read", "invite", "update", "delete"] },
  { key: "settings", label: "Settings", actions: ["read", "update"] },
];

export const permissionKey = (resource: string, action: string) => `${resource}:${action}`;

export const ALL_PERMISSIONS: string[] = PERMISSION_CATALOGUE.flatMap((r) =>
  r.actions.map((a) => permissionKey(r.key, a)),
);

export type RoleId = "owner" | "admin" | "accountant" | "manager" | "viewer";

const grants = (byResource: Record<string, string[]>) =>
  Object.entries(byResource).flatMap(([resource, actions]) => actions.map((a) => permissionKey(resource, a)));

export const ROLE_DEFAULTS: Record<RoleId, ReadonlySet<string>> = {
  owner: new Set(ALL_PERMISSIONS),
  admin: new Set(ALL_PERMISSIONS),
  accountant: new Set(
    grants({
      accounting: ["read", "create", "update", "post"],
      entries: ["read", "create", "update"],
      reports: ["read", "export"],
      tiers: ["read", "create", "update"],
      templates: ["read", "create", "update"],
    }),
  ),
  manager: new Set(
    grants({
      accounting: ["read"],
      entries: ["read", "update"],
      reports: ["read", "export"],
      tiers: ["read"],
      templates: ["read"],
    }),
  ),
  viewer: new Set(
    grants({ accounting: ["read"], entries: ["read"], reports: ["read"], tiers: ["read"], templates: ["read"] }),
  ),
};

/** A member's set: the role default with every overridden key flipped. */
export function effectivePermissions(role: RoleId, overrides: ReadonlySet<string>): Set<string> {
  const effective = new Set(ROLE_DEFAULTS[role]);
  for (const key of overrides) {
    if (effective.has(key)) effective.delete(key);
    else effective.add(key);
  }
  return effective;
}
