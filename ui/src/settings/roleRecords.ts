// The roles shown on the Roles page; all five are built in.
import type { Tint } from "./sampleData";
import { ROLE_DEFAULTS, type RoleId } from "./permissionCatalogue";

export interface RoleRecord {
  id: RoleId;
  name: string;
  description: string;
  tint: Tint;
  builtIn: boolean;
  members: number;
  granted: ReadonlySet<string>;
}

const role = (id: RoleId, name: string, description: string, tint: Tint, members: number): RoleRecord => ({
  id,
  name,
  description,
  tint,
  builtIn: true,
  members,
  granted: ROLE_DEFAULTS[id],
});

export const ROLES: RoleRecord[] = [
  role("owner", "Owner", "Full control, billing & ownership.", "amber", 1),
  role("admin", "Admin", "Manage users and roles except billing.", "red", 2),
  role("accountant", "Accountant", "Book entries, run reports, manage tiers.", "emerald", 4),
  role("manager", "Manager", "Review data, export reports, limited editing.", "blue", 2),
  role("viewer", "Viewer", "Read-only across the workspace.", "gray", 3),
];

export const countLabel = (count: number, one: string, many: string) => `${count}${count === 1 ? one : many}`;
