export { CatchAllDocsPage as default } from "../../../../../devtools/routeDemo/RouteDemoPages";
