// Sets held in state are replaced, never changed in place, so a render sees the new value.

/** A copy of the set with the key taken out when it was in, put in when it was not. */
export function toggled<T>(set: ReadonlySet<T>, key: T): Set<T> {
  const next = new Set(set);
  if (!next.delete(key)) next.add(key);
  return next;
}
