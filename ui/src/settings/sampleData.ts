// Built-in sample content of the settings pages; nothing here comes from or goes to the server.
import type { RoleId } from "./permissionCatalogue";

export type MemberStatus = "active" | "invited" | "disabled";

export interface SampleMember {
  id: string;
  name: string;
  email: string;
  role: RoleId;
  status: MemberStatus;
  lastActive: string;
}

export const SAMPLE_MEMBERS: SampleMember[] = [
  { id: "1", name: "Karim Benali", email: "karim.benali@example.dz", role: "owner", status: "active", lastActive: "2 min ago" },
  { id: "2", name: "Amina Haddad", email: "amina.haddad@example.dz", role: "admin", status: "active", lastActive: "1 h ago" },
  { id: "3", name: "Yacine Meziane", email: "yacine.meziane@example.dz", role: "accountant", status: "active", lastActive: "Yesterday" },
  { id: "4", name: "Sara Boudiaf", email: "sara.boudiaf@example.dz", role: "manager", status: "invited", lastActive: "—" },
  { id: "5", name: "Nadir Khelifi", email: "nadir.khelifi@example.dz", role: "viewer", status: "disabled", lastActive: "3 d ago" },
];

export type Tint = "emerald" | "blue" | "amber" | "red" | "gray";

export interface Department {
  id: string;
  name: string;
  lead: string;
  headcount: number;
  tint: Tint;
  children?: Department[];
}

export const SAMPLE_DEPARTMENTS: Department[] = [
  {
    id: "finance",
    name: "Finance",
    lead: "Yacine M.",
    headcount: 8,
    tint: "emerald",
    children: [
      { id: "accounting", name: "Accounting", lead: "Lina A.", headcount: 4, tint: "emerald" },
      { id: "treasury", name: "Treasury & Cash", lead: "Omar T.", headcount: 2, tint: "blue" },
      { id: "tax", name: "Tax & Compliance", lead: "Rym S.", headcount: 2, tint: "amber" },
    ],
  },
  {
    id: "operations",
    name: "Operations",
    lead: "Sara B.",
    headcount: 12,
    tint: "blue",
    children: [
      { id: "procurement", name: "Procurement", lead: "Walid F.", headcount: 5, tint: "blue" },
      { id: "logistics", name: "Logistics", lead: "Imane K.", headcount: 7, tint: "blue" },
    ],
  },
  { id: "hr", name: "Human Resources", lead: "Amina H.", headcount: 5, tint: "amber" },
  { id: "sales", name: "Sales", lead: "Nadir K.", headcount: 9, tint: "red" },
];

export interface Shortcut {
  section: string;
  label: string;
  keys: string[];
}

const shortcut = (section: string, label: string, keys: string) => ({ section, label, keys: keys.split(" ") });

export const SHORTCUTS: Shortcut[] = [
  shortcut("General", "Open command menu", "⌘ K"),
  shortcut("General", "Search everywhere", "⌘ /"),
  shortcut("General", "New tab", "⌘ T"),
  shortcut("General", "Close tab", "⌘ W"),
  shortcut("General", "Next tab", "⌘ ⇥"),
  shortcut("General", "Previous tab", "⌘ ⇧ ⇥"),
  shortcut("Navigation", "Home", "G H"),
  shortcut("Navigation", "Entries", "G E"),
  shortcut("Navigation", "Accounts", "G A"),
  shortcut("Navigation", "Reports", "G R"),
  shortcut("Navigation", "Settings", "⌘ ,"),
  shortcut("Editing", "Save changes", "⌘ S"),
  shortcut("Editing", "Undo", "⌘ Z"),
  shortcut("Editing", "Redo", "⌘ ⇧ Z"),
  shortcut("Editing", "Duplicate row", "⌘ D"),
  shortcut("Editing", "Delete row", "⌘ ⌫"),
  shortcut("View", "Toggle sidebar", "⌘ B"),
  shortcut("View", "Zoom in", "⌘ +"),
  shortcut("View", "Zoom out", "⌘ -"),
  shortcut("View", "Reset zoom", "⌘ 0"),
];

export const SAMPLE_SESSIONS = [
  { device: "Windows · VESK desktop", place: "Algiers, DZ", address: "105.98.•••.12", lastActive: "Now" },
  { device: "Chrome on Android", place: "Oran, DZ", address: "41.200.•••.77", lastActive: "2 h ago" },
  { device: "Safari on macOS", place: "Paris, FR", address: "88.160.•••.5", lastActive: "3 d ago" },
];

export const SAMPLE_SNAPSHOTS = [
  { date: "Today, 09:12", size: "312 MB", kind: "auto", place: "VESK Cloud" },
  { date: "Yesterday, 09:10", size: "309 MB", kind: "auto", place: "VESK Cloud" },
  { date: "Apr 16, 18:44", size: "305 MB", kind: "manual", place: "This device" },
  { date: "Apr 15, 09:08", size: "301 MB", kind: "auto", place: "VESK Cloud" },
  { date: "Apr 14, 09:05", size: "298 MB", kind: "auto", place: "This device" },
];

/** Local footprint in megabytes, by kind of data. */
export const STORAGE_FIGURES = [
  { label: "Journal entries", mb: 412 },
  { label: "Generated reports", mb: 186 },
  { label: "Documents", mb: 320 },
  { label: "Media & avatars", mb: 128 },
  { label: "Cache", mb: 94 },
];

export const STORAGE_QUOTA_MB = 5 * 1024;
