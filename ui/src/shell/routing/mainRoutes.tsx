// The main window's route tree, built once when the page starts.
import { lazy } from "react";
import { createBrowserRouter, type RouteObject } from "react-router-dom";
import { aisRoute } from "../../modules/ais/aisRoute";
import { dmsRoute } from "../../modules/dms/dmsRoute";
import { stockRoute } from "../../modules/stock/stockRoute";
import { MainLayout } from "../layout/MainLayout";
import { cmsRoutes } from "./cmsRoutes";
import { NotFound, SomethingWentWrong } from "./fallbackPages";
import { withSuspense } from "./PagePlaceholder";
import { settingsRoutes } from "./settingsRoutes";

const HomeDashboard = lazy(() => import("../home/HomeDashboard"));

export const mainRoutes: RouteObject[] = [
  {
    path: "/",
    element: <MainLayout />,
    errorElement: <SomethingWentWrong />,
    children: [
      { index: true, element: withSuspense(HomeDashboard) },
      settingsRoutes,
      cmsRoutes,
      aisRoute,
      dmsRoute,
      stockRoute,
      { path: "*", element: <NotFound /> },
    ],
  },
];

export function createMainRouter() {
  return createBrowserRouter(mainRoutes);
}
