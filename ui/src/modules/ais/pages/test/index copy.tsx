export { RouteTesterPage as default } from "../../../../devtools/routeDemo/RouteDemoPages";
