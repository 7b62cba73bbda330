export { InvoiceDetailPage as default } from "../../../../../devtools/routeDemo/RouteDemoPages";
