export { fileToRoutePath, isErrorPageKey } from "./fileToRoutePath";
export { isSafeAppPath, showsSidebar } from "./appPath";
