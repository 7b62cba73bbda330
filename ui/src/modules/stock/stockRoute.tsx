// The inventory module: every file under pages/ is a route.
import { createModuleRoute, defaultComponents, ModuleLayout } from "../../shell/routing";

export const stockRoute = createModuleRoute({
  path: "/stock",
  Layout: ModuleLayout,
  pages: defaultComponents(import.meta.glob("./pages/**/*.{ts,tsx}")),
});
