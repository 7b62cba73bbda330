// Built-in sample rows shown while the server's lists are empty. They are never sent to the
// server: their ids exist only here.
import type { AccessProfile, DmsRole, DmsUser } from "../state/types";
import { COLOURS } from "../../../kit/tokens";

export const sampleUsers: readonly DmsUser[] = [
  { id: "u1", name: "Amina B.", email: "amina.b@example.dz" },
  { id: "u2", name: "Karim M.", email: "karim.m@example.dz" },
  { id: "u3", name: "Leila H.", email: "leila.h@example.dz" },
  { id: "u4", name: "Yacine T.", email: "yacine.t@example.dz" },
  { id: "u5", name: "Nadia S.", email: "nadia.s@example.dz" },
];

export const sampleRoles: readonly DmsRole[] = [
  { id: "r1", name: "Comptabilité", permissions: ["read", "comment"] },
  { id: "r2", name: "Direction", permissions: ["read", "write", "share"] },
  { id: "r3", name: "Juridique", permissions: ["read", "approve"] },
];

export const sampleAccessProfiles: readonly AccessProfile[] = [
  { id: "da1", name: "Lecteur", color: COLOURS.blue500, description: "Lecture seule", permissions: ["read"] },
  { id: "da2", name: "Téléchargeur", color: COLOURS.emerald500, description: "Lecture + export", permissions: ["read", "get"] },
  { id: "da3", name: "Collaborateur", color: COLOURS.amber500, description: "Lecture, export, partage", permissions: ["read", "get", "send"] },
  { id: "da4", name: "Éditeur", color: COLOURS.violet500, description: "Lecture, export, modification", permissions: ["read", "get", "update", "send"] },
  { id: "da5", name: "Gestionnaire", color: COLOURS.red500, description: "Accès complet", permissions: ["read", "get", "update", "delete", "send"] },
];

export const sampleRoleMembers: Readonly<Record<string, readonly string[]>> = { r1: ["u1", "u3"], r2: ["u2", "u5"], r3: ["u4"] };
export const sampleProfileMembers: Readonly<Record<string, readonly string[]>> = {
  da1: ["u1"],
  da2: ["u3", "u4"],
  da3: ["u2"],
  da4: [],
  da5: ["u5"],
};
export const sampleRolePermissions: Readonly<Record<string, readonly string[]>> = {
  r1: ["read"],
  r2: ["read", "get", "update", "send"],
  r3: ["read", "get"],
};

const sampleIds = new Set<string>([...sampleUsers, ...sampleRoles, ...sampleAccessProfiles].map((row) => row.id));

/** True for an id that belongs to a sample row, so it must not reach the server. */
export function isSampleId(id: string): boolean {
  return sampleIds.has(id);
}

/** A member by id among the company's members, or among the samples while none are loaded. */
export function memberOf(users: readonly DmsUser[], id: string): DmsUser | undefined {
  return (users.length ? users : sampleUsers).find((user) => user.id === id);
}
