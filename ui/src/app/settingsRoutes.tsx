// The settings pages, each loaded on first visit.
import { lazy } from "react";
import { Navigate, type RouteObject } from "react-router-dom";
import { ShownPage } from "../kit/ShownPage";
import { withSuspense } from "../shell/routing";

export const SETTINGS_PAGES = [
  "profile",
  "appearance",
  "notifications",
  "security",
  "members",
  "roles",
  "permissions",
  "departments",
  "general",
  "shortcuts",
  "about",
  "storage",
  "backup",
] as const;

const loadSettings = () => import("../settings");

const SettingsLayout = lazy(() => loadSettings().then((module) => ({ default: module.SettingsLayout })));

const settingsPage = (name: string) =>
  lazy(() =>
    loadSettings().then((module) => {
      const Page = module.settingsPages[name];
      if (!Page) throw new Error(`no settings page "${name}"`);
      return { default: Page };
    }),
  );

export const settingsRoutes: RouteObject = {
  path: "settings",
  element: withSuspense(SettingsLayout),
  children: [
    { index: true, element: <Navigate to="profile" replace /> },
    // Each settings page is a page of its own: leaving it stops its reads.
    ...SETTINGS_PAGES.map((name) => ({ path: name, element: <ShownPage key={name}>{withSuspense(settingsPage(name))}</ShownPage> })),
    { path: "users", element: <Navigate to="/settings/members" replace /> },
    { path: "workspace", element: <Navigate to="/settings/members" replace /> },
  ],
};
