// A close whose answer never came may have been stored, the server finishing it after the client
// gave up. Until a list read shows the year closed, the page says so and reads the list again when
// the close's time bound ends and each time it is shown.
import type { WriteEnd } from "../../../shell/api";
import type { FiscalYear } from "./types";

export interface UnsureClose {
  readonly companyId: string;
  readonly id: string;
  /** How the close ended, as the page tells it. */
  readonly end: WriteEnd;
  /** When the close's time bound ends (epoch ms): the server may still finish it until then. */
  readonly boundEndsAt: number;
}

/** How long from `now` until the close's bound ends: 0 once it has (a close that timed out). */
export function untilBoundEnds(unsure: UnsureClose, now: number): number {
  return Math.max(0, unsure.boundEndsAt - now);
}

/** The unsure close after `companyId`'s list was read: gone once the list shows its year closed. */
export function afterListRead(unsure: UnsureClose | null, companyId: string, list: readonly FiscalYear[]): UnsureClose | null {
  if (unsure === null || unsure.companyId !== companyId) return unsure;
  return list.some((year) => year.id === unsure.id && year.status !== "open") ? null : unsure;
}
