// The feature modules the main window is built from: each brings its routes and the resets of its
// company data, which the shell runs on a company change or a refresh.
import type { RouteObject } from "react-router-dom";
import { aisRoute, resetBooksStateAtom, resetEntriesStateAtom } from "../modules/ais";
import { dmsRoute, resetDmsStateAtom } from "../modules/dms";
import { stockRoute } from "../modules/stock";
import { registerCompanyReset, type CompanyReset } from "../shell/companyResets";

export interface AppModule {
  route: RouteObject;
  companyResets: readonly CompanyReset[];
}

export const appModules: readonly AppModule[] = [
  { route: aisRoute, companyResets: [resetBooksStateAtom, resetEntriesStateAtom] },
  { route: dmsRoute, companyResets: [resetDmsStateAtom] },
  { route: stockRoute, companyResets: [] },
];

export function registerModuleResets(): void {
  for (const module of appModules) for (const reset of module.companyResets) registerCompanyReset(reset);
}
