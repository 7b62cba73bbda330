// Follows the current company: a switch clears every module's company state and returns home, and each
// company gets back its last route; every module page shown is remembered for the company.
import { useEffect, useRef, useState } from "react";
import { useLocation, useNavigate } from "react-router-dom";
import { resetCompanyStateAtom } from "../companyResets";
import { getUiPrefs, saveUiPref } from "../prefs";
import { currentCompanyIdAtom } from "../session";
import { useAtomValue, useSetAtom } from "../state/jotai";
import { LAST_ROUTE_PREF, companyTransition, lastRouteToRestore, mayRestoreRoute, routeToRemember } from "./companyRules";

/** A company whose last route is still being looked up, and the location it was set at. */
interface PendingRestore {
  companyId: string;
  locationKey: string;
}

export interface CompanyRoutes {
  /**
   * True while the page shown would only be left again for the company's last route: building
   * it (the home dashboard, or the previous company's page) would hold that route back.
   */
  holdPage: boolean;
}

export function useCompanyRoutes(): CompanyRoutes {
  const companyId = useAtomValue(currentCompanyIdAtom);
  const resetCompanyState = useSetAtom(resetCompanyStateAtom);
  const navigate = useNavigate();
  const location = useLocation();
  const seenCompany = useRef<string | null>(null);
  const companyRef = useRef<string | null>(null);
  const pathRef = useRef(location.pathname);
  const restoredRoute = useRef<string | null>(null);

  // Decided while rendering, so that the very first render for a new company already holds the page.
  const [renderedFor, setRenderedFor] = useState<string | null>(null);
  const [pending, setPending] = useState<PendingRestore | null>(null);
  // The previous company's page, which the router may still show for a while after a switch.
  const [leftKey, setLeftKey] = useState<string | null>(null);
  if (companyId !== renderedFor) {
    setRenderedFor(companyId);
    const transition = companyTransition(renderedFor, companyId);
    const due = companyId !== null && mayRestoreRoute(transition, location.pathname);
    setPending(due ? { companyId, locationKey: location.key } : null);
    setLeftKey(transition === "switch" ? location.key : null);
  } else if (leftKey !== null && location.key !== leftKey) {
    // Once the router has left that page, a later visit to the same address is the user's own,
    // even under the same history key (an address pushed without router state has none of its own).
    setLeftKey(null);
  }

  useEffect(() => {
    pathRef.current = location.pathname;
  }, [location.pathname]);

  useEffect(() => {
    const previous = seenCompany.current;
    const transition = companyTransition(previous, companyId);
    if (transition === "none") return;
    seenCompany.current = companyId;
    companyRef.current = companyId;
    let pathAtChange = pathRef.current;
    if (transition === "switch") {
      resetCompanyState();
      navigate("/", { replace: true });
      // The router may hold the new location back while the page's code loads; the intent counts.
      pathRef.current = "/";
      pathAtChange = "/";
    }
    if (companyId === null) return;
    void getUiPrefs(companyId).then((prefs) => {
      const route = lastRouteToRestore(prefs, pathAtChange);
      // Dropped when the company changed meanwhile or the user has already moved on.
      if (!route || companyRef.current !== companyId || pathRef.current !== "/") {
        setPending((current) => (current?.companyId === companyId ? null : current));
        return;
      }
      restoredRoute.current = route;
      navigate(route, { replace: true });
    });
  }, [companyId, navigate, resetCompanyState]);

  useEffect(() => {
    const here = location.pathname + location.search;
    // Once the window has left home the page is no longer held; clearing it any earlier could
    // draw home for a moment before the router commits the restored route.
    if (location.pathname !== "/" || restoredRoute.current === here) setPending(null);
    if (restoredRoute.current !== null) {
      const restored = restoredRoute.current === here;
      restoredRoute.current = null;
      if (restored) return;
    }
    const company = companyRef.current;
    if (!company) return;
    const route = routeToRemember(location.pathname, location.search);
    if (route) void saveUiPref(company, LAST_ROUTE_PREF, route);
    // The company id is read through its ref: a company change alone records nothing.
  }, [location.pathname, location.search]);

  const holdPage =
    location.key === leftKey || (pending !== null && (location.pathname === "/" || location.key === pending.locationKey));
  return { holdPage };
}
