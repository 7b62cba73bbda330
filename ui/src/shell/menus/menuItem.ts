import type { LucideIcon } from "lucide-react";

/** One entry of a context menu: an action, a caption ("label") or a divider ("separator"). */
export interface MenuItem {
  type?: "separator" | "label";
  text?: string;
  icon?: LucideIcon;
  shortcut?: string;
  action?: () => void;
  children?: MenuItem[];
  disabled?: boolean;
}
