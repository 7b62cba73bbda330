// Who holds a role: the members list names each member's role, by the role's id or its name.
import type { DmsRole, DmsUser } from "../state/types";

export function membersOfRole(role: DmsRole, users: readonly DmsUser[]): string[] {
  return users.filter((user) => user.role !== undefined && user.role !== "" && (user.role === role.id || user.role === role.name)).map((user) => user.id);
}
