// The accounting module: every file under pages/ is a route.
import { createModuleRoute, defaultComponents, ModuleLayout } from "../../shell/routing";

export const aisRoute = createModuleRoute({
  path: "/ais",
  Layout: ModuleLayout,
  pages: defaultComponents(import.meta.glob("./pages/**/*.{ts,tsx}")),
});
