// The picker's toolbar texts and menus, as pure functions of its state and the loaded lists.
import { docExtension } from "../../dms";
import type { DmsClient, DmsDocument } from "../../dms";

export type PickerMenu = "client" | "tags" | "types" | null;

export function clientButtonLabel(clientId: string, clients: readonly DmsClient[]): string {
  if (clientId === "all") return "All clients";
  return clients.find((client) => client.id === clientId)?.name ?? "Client";
}

export const countLabel = (label: string, chosen: number): string => (chosen > 0 ? `${label} (${chosen})` : label);

export const docCount = (n: number): string => `${n} doc${n === 1 ? "" : "s"}`;

/** The distinct file types of the loaded documents, sorted. */
export function fileTypes(docs: readonly DmsDocument[]): string[] {
  return [...new Set(docs.map((doc) => docExtension(doc)).filter((ext) => ext !== ""))].sort();
}

export const toggled = (list: readonly string[], value: string): string[] =>
  list.includes(value) ? list.filter((v) => v !== value) : [...list, value];
