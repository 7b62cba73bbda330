// The document module: every file under pages/ is a route; the permissions page lives in the
// roles page's file.
import { createModuleRoute, defaultComponents } from "../../shell/routing";
import { DmsLayout } from "./components/DmsLayout";

export const dmsRoute = createModuleRoute({
  path: "/dms",
  Layout: DmsLayout,
  pages: {
    ...defaultComponents(import.meta.glob("./pages/**/*.{ts,tsx}")),
    "./pages/permissions/index.tsx": () => import("./pages/roles/index").then((module) => module.PermissionsPage),
  },
});
