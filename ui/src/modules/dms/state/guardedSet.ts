import type { Setter } from "../../../shell/state/jotai";
import { currentEpoch } from "../api/epoch";

/** A setter that writes only while no reset happened since it was made. */
export function guardedSet(set: Setter): Setter {
  const epoch = currentEpoch();
  return ((...args: Parameters<Setter>) => {
    if (epoch === currentEpoch()) return set(...args);
  }) as Setter;
}

export const stillCurrent = (epoch: number) => epoch === currentEpoch();
