// What the user menu shows: initials, role colours and the workspace chip.
import type { Company, User } from "../../bridge";

export interface RoleColors {
  text: string;
  dot: string;
}

const ROLE_COLORS: Record<string, RoleColors> = {
  owner: { text: "#92400e", dot: "#f59e0b" },
  admin: { text: "#b91c1c", dot: "#ef4444" },
  manager: { text: "#1d4ed8", dot: "#3b82f6" },
  accountant: { text: "#065f46", dot: "#10b981" },
  viewer: { text: "#6b7280", dot: "#9ca3af" },
};
const OTHER_ROLE: RoleColors = { text: "#334155", dot: "#94a3b8" };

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
