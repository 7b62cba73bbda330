// Follows the current company: a switch clears the document state and returns home, and each
// company gets back its last route; every module page shown is remembered for the company.
import { useEffect, useRef } from "react";
import { useLocation, useNavigate } from "react-router-dom";
import { invoke } from "../../bridge";
import { resetDmsStateAtom } from "../../modules/dms/state";
import { getUiPrefs, saveUiPref } from "../prefs";
import { currentCompanyIdAtom } from "../session";
import { useAtomValue, useSetAtom } from "../state/jotai";
import { LAST_ROUTE_PREF, companyTransition, lastRouteToRestore, routeToRemember } from "./companyRules";

export function useCompanyRoutes(): void {
  const companyId = useAtomValue(currentCompanyIdAtom);
  const resetDms = useSetAtom(resetDmsStateAtom);
  const navigate = useNavigate();
  const location = useLocation();
  const seenCompany = useRef<string | null>(null);
  const companyRef = useRef<string | null>(null);
  const pathRef = useRef(location.pathname);
  const restoredRoute = useRef<string | null>(null);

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
      resetDms();
      invoke("hide_pip_window").catch(() => undefined);
      navigate("/", { replace: true });
      // The router may hold the new location back while the page's code loads; the intent counts.
      pathRef.current = "/";
      pathAtChange = "/";
    }
    if (companyId === null) return;
    void getUiPrefs(companyId).then((prefs) => {
      const route = lastRouteToRestore(prefs, pathAtChange);
      // Dropped when the company changed meanwhile or the user has already moved on.
      if (!route || companyRef.current !== companyId || pathRef.current !== "/") return;
      restoredRoute.current = route;
      navigate(route, { replace: true });
    });
  }, [companyId, navigate, resetDms]);

  useEffect(() => {
    const here = location.pathname + location.search;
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
}
