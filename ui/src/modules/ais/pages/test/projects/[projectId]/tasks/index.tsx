export { TaskDetailPage as default } from "../../../../../../../devtools/routeDemo/RouteDemoPages";
