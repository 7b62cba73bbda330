// The navigation column of each business module: sections, links and their labels in the
// three interface languages.
import {
  Archive,
  ArrowDownToLine,
  ArrowUpFromLine,
  BookMarked,
  BookOpen,
  CalendarRange,
  Camera,
  ChartColumn,
  ClipboardList,
  CloudUpload,
  FileSpreadsheet,
  GitCompare,
  HardDrive,
  House,
  Landmark,
  LayoutDashboard,
  LayoutList,
  ListTree,
  Package,
  RefreshCw,
  Scale,
  Settings,
  Share2,
  Shield,
  Tag,
  Upload,
  Users,
  UsersRound,
  type LucideIcon,
} from "lucide-react";

export interface LocalizedLabel {
  en: string;
  fr?: string;
  ar?: string;
}

export interface SidebarItem {
  /** Relative to the module's link. */
  to: string;
  icon: LucideIcon;
  label: LocalizedLabel;
}

export interface SidebarSection {
  key: string;
  label?: LocalizedLabel;
  items: SidebarItem[];
}

export interface SidebarModule {
  link: string;
  badge: string;
  moduleKey: "ais" | "dms" | "stock";
  sections: SidebarSection[];
  bottom: SidebarItem[];
}

const l = (en: string, fr: string, ar: string): LocalizedLabel => ({ en, fr, ar });

const accounting: SidebarModule = {
  link: "/ais",
  badge: "AIS",
  moduleKey: "ais",
  sections: [
    {
      key: "entries",
      label: l("Entries", "Écritures", "القيود"),
      items: [
        { to: "", icon: BookOpen, label: l("Journal Entries", "Saisie des écritures", "القيود اليومية") },
        { to: "/TemplateMaker", icon: ClipboardList, label: l("Template Entries", "Écritures types", "القيود الجاهزة") },
        { to: "/recurring", icon: RefreshCw, label: l("Recurring Entries", "Écritures récurrentes", "القيود المتكررة") },
      ],
    },
    {
      key: "accounts",
      label: l("Accounts", "Comptes", "الحسابات"),
      items: [
        { to: "/accounts", icon: ListTree, label: l("Chart of Accounts", "Plan comptable", "دليل الحسابات") },
        { to: "/ledger", icon: BookMarked, label: l("General Ledger", "Grand livre", "دفتر الأستاذ") },
        { to: "/trialBalance", icon: Scale, label: l("Trial Balance", "Balance des comptes", "ميزان المراجعة") },
      ],
    },
    {
      key: "teirs",
      label: l("Tiers", "Tiers", "المتعاملين"),
      items: [
        { to: "/tiers", icon: UsersRound, label: l("Tiers List", "Liste des tiers", "قائمة المتعاملين") },
        { to: "/tierBalances", icon: Users, label: l("Tiers Balances", "Balances des tiers", "أرصدة المتعاملين") },
      ],
    },
    {
      key: "reports",
      label: l("Reports", "États", "التقارير"),
      items: [
        { to: "/statements", icon: LayoutDashboard, label: l("Financial Statements", "États financiers", "الوثائق المالية") },
        { to: "/statementTemplates", icon: FileSpreadsheet, label: l("Statement Templates", "Modèles d'états", "نماذج الوثائق") },
        { to: "/fiscal-year", icon: CalendarRange, label: l("Fiscal Year", "Gestion de l'exercice", "إدارة السنة المالية") },
        { to: "/bank", icon: Landmark, label: l("Bank Reconciliation", "Rapprochement bancaire", "مطابقة البنك") },
      ],
    },
  ],
  bottom: [{ to: "/settings", icon: Settings, label: { en: "Settings" } }],
};

const documents: SidebarModule = {
  link: "/dms",
  badge: "DMS",
  moduleKey: "dms",
  sections: [
    {
      key: "docs",
      label: l("Documents", "Documents", "الوثائق"),
      items: [
        { to: "/main", icon: House, label: l("Home", "Accueil", "الرئيسية") },
        { to: "/shared", icon: Share2, label: l("Shared with us", "Partagés", "مشاركة معي") },
        { to: "/archive", icon: Archive, label: l("Archive", "Archives", "الأرشيف") },
      ],
    },
    {
      key: "actions",
      items: [
        { to: "/scan", icon: Camera, label: l("Scan", "Scanner", "مسح") },
        { to: "/upload", icon: Upload, label: l("Upload", "Importer", "رفع") },
      ],
    },
    {
      key: "config",
      label: l("Configuration", "Configuration", "الإعداد"),
      items: [
        { to: "/correspondents", icon: Users, label: l("Correspondents", "Correspondants", "المراسلون") },
        { to: "/tags", icon: Tag, label: l("Tags", "Étiquettes", "الوسوم") },
        { to: "/fields", icon: LayoutList, label: l("Fields", "Champs", "الحقول") },
        { to: "/storage", icon: HardDrive, label: l("Storage", "Stockage", "التخزين") },
        { to: "/roles", icon: Shield, label: l("Roles", "Rôles", "الأدوار") },
      ],
    },
  ],
  bottom: [
    { to: "/storage-sync", icon: CloudUpload, label: l("Storage & Sync", "Stockage & Sync", "التخزين والمزامنة") },
    { to: "/settings", icon: Settings, label: l("Settings", "Paramètres", "الإعدادات") },
  ],
};

const inventory: SidebarModule = {
  link: "/stock",
  badge: "STK",
  moduleKey: "stock",
  sections: [
    {
      key: "inventory",
      label: l("Inventory", "Inventaire", "المخزون"),
      items: [
        { to: "", icon: Package, label: l("Articles", "Articles", "المواد") },
        { to: "/balance", icon: ChartColumn, label: l("Stock Balance", "Solde de stock", "رصيد المخزون") },
        { to: "/movements", icon: GitCompare, label: l("Movements", "Mouvements", "حركات المخزون") },
      ],
    },
    {
      key: "operations",
      label: l("Operations", "Opérations", "العمليات"),
      items: [
        { to: "/receipts", icon: ArrowDownToLine, label: l("Receipts", "Bons de réception", "وصولات الاستلام") },
        { to: "/sales", icon: ArrowUpFromLine, label: l("Sales", "Bons de sortie", "وصولات البيع") },
      ],
    },
  ],
  bottom: [{ to: "/settings", icon: Settings, label: { en: "Settings" } }],
};

export const sidebarModules = { accounting, documents, inventory } as const;
