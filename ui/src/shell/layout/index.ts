export { MainLayout } from "./MainLayout";
export { companyTransition, lastRouteToRestore, routeToRemember, LAST_ROUTE_PREF } from "./companyRules";
