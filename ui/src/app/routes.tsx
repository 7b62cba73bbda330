// The main window's route tree, built once when the page starts.
import { lazy } from "react";
import { createBrowserRouter, type RouteObject } from "react-router-dom";
import { ShownPage } from "../kit/ShownPage";
import { MainLayout } from "../shell/layout";
import { NotFound, SomethingWentWrong, withSuspense } from "../shell/routing";
import { cmsRoutes } from "./cmsRoutes";
import { appModules } from "./modules";
import { settingsRoutes } from "./settingsRoutes";

const HomeDashboard = lazy(() => import("../shell/home/HomeDashboard"));

export const mainRoutes: RouteObject[] = [
  {
    path: "/",
    element: <MainLayout />,
    errorElement: <SomethingWentWrong />,
    children: [
      // Leaving the dashboard stops the reads it began, as for every other page.
      { index: true, element: <ShownPage>{withSuspense(HomeDashboard)}</ShownPage> },
      settingsRoutes,
      cmsRoutes,
      ...appModules.map((module) => module.route),
      { path: "*", element: <NotFound /> },
    ],
  },
];

export function createMainRouter() {
  return createBrowserRouter(mainRoutes);
}
