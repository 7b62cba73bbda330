export { MainLayout } from "./MainLayout";
export { companyTransition, lastRouteToRestore, mayRestoreRoute, routeToRemember, LAST_ROUTE_PREF } from "./companyRules";
