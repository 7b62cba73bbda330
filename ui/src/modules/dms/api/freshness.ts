// The library's scope of requests (the kit's rule): only the newest read of a cell, asked for the
// company still current, and none begun before the library's last reset may write. The library's
// company reset moves it on.
import { createFreshness } from "../../../kit/freshness";
import { currentCompanyIdAtom } from "../../../shell/session";
import type { Getter } from "../../../shell/state/jotai";

/** The company a request is asked for; "" while none is chosen. */
export const companyOf = (get: Getter): string => get(currentCompanyIdAtom) ?? "";

export const libraryRequests = createFreshness(companyOf);
