// The one rule that turns a module's page-file key ("./pages/accounts/index.tsx") into its
// route path below the module ("/accounts"); the module's own index file gives "".
const PAGES_PREFIX = /^\.\/pages(?=\/|$)/;
const INDEX_FILE = /\/index\.[jt]sx?$/;
const EXTENSION = /\.[jt]sx?$/;
const CATCH_ALL = /\[\.\.\.(\w+)\]/g;
const OPTIONAL_PARAM = /\[\[(\w+)\]\]/g;
const PARAM = /\[(\w+)\]/g;

export function fileToRoutePath(key: string): string {
  return key
    .replace(PAGES_PREFIX, "")
    .replace(INDEX_FILE, "")
    .replace(EXTENSION, "")
    .replace(CATCH_ALL, "*")
    .replace(OPTIONAL_PARAM, ":$1?")
    .replace(PARAM, ":$1");
}

/** Files under the error folder are the module's not-found page, never routes of their own. */
export function isErrorPageKey(key: string): boolean {
  return key.startsWith("./pages/error/");
}
