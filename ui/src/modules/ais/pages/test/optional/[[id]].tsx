export { OptionalParamPage as default } from "../../../../../devtools/routeDemo/RouteDemoPages";
