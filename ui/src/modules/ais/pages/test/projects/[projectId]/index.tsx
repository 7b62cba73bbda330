export { ProjectPage as default } from "../../../../../../devtools/routeDemo/RouteDemoPages";
