// The settings navigation: four groups of pages, and the search that narrows them.
export interface NavItem {
  route: string;
  label: string;
}

export interface NavGroup {
  title: string;
  items: NavItem[];
}

export const NAV_GROUPS: NavGroup[] = [
  {
    title: "Account",
    items: [
      { route: "profile", label: "Profile" },
      { route: "appearance", label: "Appearance" },
      { route: "notifications", label: "Notifications" },
      { route: "security", label: "Security" },
    ],
  },
  {
    title: "Workspace",
    items: [
      { route: "members", label: "Members" },
      { route: "roles", label: "Roles" },
      { route: "permissions", label: "Permissions" },
      { route: "departments", label: "Departments" },
    ],
  },
  {
    title: "Application",
    items: [
      { route: "general", label: "General" },
      { route: "shortcuts", label: "Shortcuts" },
      { route: "about", label: "About" },
    ],
  },
  {
    title: "System",
    items: [
      { route: "storage", label: "Storage & Sync" },
      { route: "backup", label: "Backup" },
    ],
  },
];

/** Groups keeping the items whose label holds the query; groups left empty are dropped. */
export function filterNav(groups: readonly NavGroup[], query: string): NavGroup[] {
  const needle = query.trim().toLowerCase();
  return groups
    .map((group) => ({ ...group, items: group.items.filter((item) => item.label.toLowerCase().includes(needle)) }))
    .filter((group) => group.items.length > 0);
}
