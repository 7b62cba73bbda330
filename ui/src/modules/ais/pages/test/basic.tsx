export { BasicPage as default } from "../../../../devtools/routeDemo/RouteDemoPages";
