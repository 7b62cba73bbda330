import type { Getter, Setter } from "../../../shell/state/jotai";
import { companyOf, libraryRequests } from "../api/freshness";

/** A setter that writes only while the company it was made for is current and no reset happened since. */
export function guardedSet(get: Getter, set: Setter): Setter {
  const ticket = libraryRequests.live(companyOf(get));
  return ((...args: Parameters<Setter>) => {
    if (libraryRequests.isLive(get, ticket)) return set(...args);
  }) as Setter;
}
