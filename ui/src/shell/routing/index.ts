export { fileToRoutePath, isErrorPageKey } from "./fileToRoutePath";
export { isSafeAppPath, showsSidebar } from "./appPath";
export { NotFound, SomethingWentWrong } from "./fallbackPages";
export { PagePlaceholder, withSuspense } from "./PagePlaceholder";
export {
  buildFileRoutes,
  createModuleRoute,
  defaultComponents,
  ModuleLayout,
  type ModuleRouteDescription,
  type PageLoader,
  type PageTree,
} from "./moduleRoute";
