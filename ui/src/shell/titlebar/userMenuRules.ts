// What the user menu shows: initials, role colours and the workspace chip.
import type { Company, User } from "../../bridge";
import { COLOURS } from "../../kit/tokens";

export interface RoleColors {
  text: string;
  dot: string;
}

const ROLE_COLORS: Record<string, RoleColors> = {
  owner: { text: COLOURS.amber800, dot: COLOURS.amber500 },
  admin: { text: COLOURS.red700, dot: COLOURS.red500 },
  manager: { text: COLOURS.blue700, dot: COLOURS.blue500 },
  accountant: { text: COLOURS.emerald800, dot: COLOURS.emerald500 },
  viewer: { text: COLOURS.muted, dot: COLOURS.faint },
};
const OTHER_ROLE: RoleColors = { text: COLOURS.slate700, dot: COLOURS.slate400 };

export function roleBadgeColors(role: string): RoleColors {
  return ROLE_COLORS[role.toLowerCase()] ?? OTHER_ROLE;
}

export function companyInitials(company: Company | null): string {
  return company ? [...company.name].slice(0, 2).join("").toUpperCase() : "—";
}

export function userInitials(user: User | null): string {
  return user?.username ? [...user.username].slice(0, 2).join("").toUpperCase() : "??";
}

/** The grey chip at the top of the drop-down, or null when it has nothing to say. */
export function workspaceChip(company: Company | null, companyCount: number, workspacesWord: string): string | null {
  if (!company) return null;
  const parts = [company.currency || null, companyCount > 1 ? `${companyCount} ${workspacesWord}` : null].filter(
    (part): part is string => part !== null,
  );
  return parts.length > 0 ? parts.join(" · ") : null;
}
