// Whether the last sign-out left the stored token in the keyring (the host removes it at the next
// start). Kept for the window's life, across screens, until someone signs in.
import { useSyncExternalStore } from "react";

let kept = false;
const listeners = new Set<() => void>();

function set(value: boolean) {
  if (kept === value) return;
  kept = value;
  listeners.forEach((listener) => listener());
}

export const markSignOutKept = () => set(true);
export const clearSignOutKept = () => set(false);

function subscribe(listener: () => void) {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useSignOutKept(): boolean {
  return useSyncExternalStore(subscribe, () => kept);
}
