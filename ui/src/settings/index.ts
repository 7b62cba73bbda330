// The settings area as the main router sees it: the layout and one page per route name.
import type { ComponentType } from "react";
import { SettingsLayout } from "./SettingsLayout";
import { AboutPage } from "./screens/AboutPage";
import { AppearancePage } from "./screens/AppearancePage";
import { BackupPage } from "./screens/BackupPage";
import { DepartmentsPage } from "./screens/DepartmentsPage";
import { GeneralPage } from "./screens/GeneralPage";
import { MembersPage } from "./screens/MembersPage";
import { NotificationsPage } from "./screens/NotificationsPage";
import { PermissionsPage } from "./screens/PermissionsPage";
import { ProfilePage } from "./screens/ProfilePage";
import { RolesPage } from "./screens/RolesPage";
import { SecurityPage } from "./screens/SecurityPage";
import { ShortcutsPage } from "./screens/ShortcutsPage";
import { StoragePage } from "./screens/StoragePage";

export { SettingsLayout };

export const settingsPages: Record<string, ComponentType> = {
  profile: ProfilePage,
  appearance: AppearancePage,
  notifications: NotificationsPage,
  security: SecurityPage,
  members: MembersPage,
  roles: RolesPage,
  permissions: PermissionsPage,
  departments: DepartmentsPage,
  general: GeneralPage,
  shortcuts: ShortcutsPage,
  about: AboutPage,
  storage: StoragePage,
  backup: BackupPage,
};
