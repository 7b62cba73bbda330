// The dashboard's built-in sample figures; nothing here comes from or goes to a server.
import type { LucideIcon } from "lucide-react";
import { Receipt, UsersRound, Warehouse } from "lucide-react";

export const sampleUser = { name: "Samir Belkacem", initials: "SB", role: "Senior Buyer", dept: "Procurement" };

export const sampleWeather = { temp: 28, cond: "Partly Cloudy", humidity: 74, wind: 14, icon: "🌤" };

export interface DashboardModule {
  id: string;
  label: string;
  icon: LucideIcon;
  version: string;
  records: number;
  lastSync: string;
  synced: number;
  usage: number;
  path: string;
}

export const sampleModules: DashboardModule[] = [
  { id: "finance", label: "Finance Core", icon: Receipt, version: "v4.2.1", records: 14820, lastSync: "2m ago", synced: 94, usage: 78, path: "/finance" },
  { id: "ais", label: "accounting information system", icon: Receipt, version: "v4.2.1", records: 14820, lastSync: "2m ago", synced: 94, usage: 78, path: "/ais" },
  { id: "hr", label: "HR & Payroll", icon: UsersRound, version: "v5.1.3", records: 3200, lastSync: "11m ago", synced: 78, usage: 45, path: "/hr" },
  { id: "stock", label: "Inventory", icon: Warehouse, version: "v2.9.4", records: 28410, lastSync: "5m ago", synced: 85, usage: 92, path: "/stock" },
  { id: "dms", label: "Document Management", icon: Warehouse, version: "v2.9.4", records: 28410, lastSync: "5m ago", synced: 85, usage: 92, path: "/dms" },
];

export interface Task {
  id: string;
  title: string;
  by: string;
  due: string;
  prio: "high" | "medium" | "low";
  done: boolean;
}

export const sampleTasks: Task[] = [
  { id: "t1", title: "Submit August expense report", by: "Nadia Ferhat", due: "Today", prio: "high", done: false },
  { id: "t2", title: "Complete vendor onboarding form for Tassili Logistique", by: "Self", due: "Tomorrow", prio: "medium", done: false },
  { id: "t3", title: "Review quote from Agro Hodna", by: "Rachid Ouali", due: "Fri 30", prio: "medium", done: false },
  { id: "t4", title: "Update asset inventory tag list", by: "Self", due: "Mon 2", prio: "low", done: false },
  { id: "t5", title: "Archive Q2 purchase orders", by: "Nadia Ferhat", due: "Mon 2", prio: "low", done: true },
];

export interface Announcement {
  id: string;
  title: string;
  author: string;
  date: string;
  important: boolean;
  read: boolean;
  body: string;
}

export const sampleAnnouncements: Announcement[] = [
  { id: "a1", title: "New travel expense policy", author: "HR Team", date: "Today", important: true, read: false, body: "Travel claims now need a scanned receipt for every line. The new form is in the HR portal." },
  { id: "a2", title: "ERP maintenance on Saturday", author: "IT Dept", date: "Yesterday", important: true, read: false, body: "The system will be unavailable from 22:00 to 02:00. Save your work before leaving on Friday." },
  { id: "a3", title: "Parking level B closed", author: "Facilities", date: "Mon", important: false, read: true, body: "Level B is being repainted this week. Please use level C." },
  { id: "a4", title: "Quarterly results meeting", author: "Lina Bouzid", date: "Last week", important: false, read: true, body: "Slides from the quarterly meeting are on the shared drive." },
];

export interface ApprovalRequest {
  id: string;
  ref: string;
  title: string;
  amt: string;
  to: string;
  status: "pending" | "approved" | "rejected";
  by: string | null;
  note: string;
}

export const sampleRequests: ApprovalRequest[] = [
  { id: "r1", ref: "PR-2209", title: "Office chairs for the sales floor", amt: "$4,200", to: "Finance", status: "pending", by: null, note: "" },
  { id: "r2", ref: "EXP-881", title: "Client dinner in Oran", amt: "$310", to: "Finance", status: "approved", by: "Karim Benali", note: "Approved within the hospitality budget." },
  { id: "r3", ref: "PR-2187", title: "Second forklift for the warehouse", amt: "$18,900", to: "Operations", status: "rejected", by: "Yacine Mansour", note: "Postponed to next year's budget." },
  { id: "r4", ref: "LEA-054", title: "Annual leave in September", amt: "5 days", to: "HR", status: "pending", by: null, note: "" },
];

export const openTaskCount = sampleTasks.filter((task) => !task.done).length;
export const unreadCount = sampleAnnouncements.filter((entry) => !entry.read).length;
export const pendingRequestCount = sampleRequests.filter((entry) => entry.status === "pending").length;
