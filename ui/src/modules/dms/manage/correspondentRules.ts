import type { ClientPatch, DmsClient } from "../state/types";

/** A new correspondent's reference when none is typed: "CLT-" and the next number, three digits at least. */
export function nextClientRef(count: number): string {
  return `CLT-${String(count + 1).padStart(3, "0")}`;
}

export const distinctCities = (clients: readonly DmsClient[]) => new Set(clients.map((c) => c.city)).size;

export function matchesClient(client: DmsClient, search: string): boolean {
  const wanted = search.trim().toLowerCase();
  return !wanted || [client.name, client.city, client.ref].some((text) => text.toLowerCase().includes(wanted));
}

const addressParts = (address: string) =>
  address
    .split(",")
    .map((part) => part.trim())
    .filter(Boolean);

/** The stored address with its last part, the city, replaced; the street before it stays. */
export function addressWithCity(address: string, city: string): string {
  const parts = addressParts(address);
  return [...parts.slice(0, -1), city].filter(Boolean).join(", ");
}

export interface ClientForm {
  name: string;
  ref: string;
  city: string;
}

/** The fields the user changed on the form, as stored fields; an unedited form changes nothing. */
export function clientChanges(stored: DmsClient, form: ClientForm): ClientPatch {
  const patch: ClientPatch = {};
  const typed = { name: form.name.trim(), ref: form.ref.trim(), city: form.city.trim() };
  if (typed.name !== stored.name) patch.name = typed.name;
  if (typed.ref !== stored.ref) patch.ref = typed.ref;
  if (typed.city !== stored.city) patch.address = addressWithCity(stored.address ?? stored.city, typed.city);
  return patch;
}
