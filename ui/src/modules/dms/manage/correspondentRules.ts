import type { DmsClient } from "../state/types";

/** A new correspondent's reference when none is typed: "CLT-" and the next number, three digits at least. */
export function nextClientRef(count: number): string {
  return `CLT-${String(count + 1).padStart(3, "0")}`;
}

export const distinctCities = (clients: readonly DmsClient[]) => new Set(clients.map((c) => c.city)).size;

export function matchesClient(client: DmsClient, search: string): boolean {
  const wanted = search.trim().toLowerCase();
  return !wanted || [client.name, client.city, client.ref].some((text) => text.toLowerCase().includes(wanted));
}
