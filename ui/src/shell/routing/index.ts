export { fileToRoutePath, isErrorPageKey } from "./fileToRoutePath";
export { isSafeAppPath, showsSidebar, readStoredJson } from "./appPath";
