// The settings area as the main router sees it: the layout and one page per route name.
import type { ComponentType } from "react";
import { SettingsLayout } from "./SettingsLayout";
import { PlaceholderPage } from "./PlaceholderPage";

export { SettingsLayout };

export const settingsPages: Record<string, ComponentType> = {
  profile: PlaceholderPage,
  appearance: PlaceholderPage,
  notifications: PlaceholderPage,
  security: PlaceholderPage,
  members: PlaceholderPage,
  roles: PlaceholderPage,
  permissions: PlaceholderPage,
  departments: PlaceholderPage,
  general: PlaceholderPage,
  shortcuts: PlaceholderPage,
  about: PlaceholderPage,
  storage: PlaceholderPage,
  backup: PlaceholderPage,
};
