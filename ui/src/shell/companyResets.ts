// What a company change or a "main:refresh" clears. Each module registers the reset of its cells
// holding company data; the layout runs them all without naming any module.
import { invoke } from "../bridge";
import { atom, type WritableAtom } from "./state/jotai";
import { pipOpenAtom } from "./window";

export type CompanyReset = WritableAtom<unknown, [], void>;

const resets: CompanyReset[] = [];

export function registerCompanyReset(reset: CompanyReset): void {
  if (!resets.includes(reset)) resets.push(reset);
}

/** Clears every registered module's company data and closes the document viewer window. */
export const resetCompanyStateAtom = atom(null, (_get, set) => {
  for (const reset of resets) set(reset);
  set(pipOpenAtom, false);
  invoke("hide_pip_window").catch(() => undefined);
});
