// The one door to jotai: the app's store, used by components through the provider and by code
// outside components directly.
import { createStore } from "jotai";

export { atom, useAtom, useAtomValue, useSetAtom, useStore, Provider } from "jotai";
export type { Atom, PrimitiveAtom, WritableAtom, Getter, Setter } from "jotai";

export const appStore = createStore();
