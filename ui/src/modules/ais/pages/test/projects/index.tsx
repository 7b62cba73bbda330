export { ProjectsPage as default } from "../../../../../devtools/routeDemo/RouteDemoPages";
