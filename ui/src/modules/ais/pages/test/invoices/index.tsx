export { InvoicesPage as default } from "../../../../../devtools/routeDemo/RouteDemoPages";
