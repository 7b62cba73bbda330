// The settings navigation: four groups of pages, and the search that narrows them.
export interface NavItem {
  route: string;
  label: string;
  /** The page is drawn from built-in sample records, and says so. */
  sample?: true;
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
      { route: "security", label: "Security", sample: true },
    ],
  },
  {
    title: "Workspace",
    items: [
      { route: "members", label: "Members", sample: true },
      { route: "roles", label: "Roles", sample: true },
      { route: "permissions", label: "Permissions", sample: true },
      { route: "departments", label: "Departments", sample: true },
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
      { route: "storage", label: "Storage & Sync", sample: true },
      { route: "backup", label: "Backup", sample: true },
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

/** Whether the page at `route` is drawn from built-in sample records. */
export function isSamplePage(route: string): boolean {
  return NAV_GROUPS.some((group) => group.items.some((item) => item.route === route && item.sample === true));
}
