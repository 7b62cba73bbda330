// The icons tabs may carry, by their lucide names. Only the catalogue's and the default tabs'
// icons are needed, so the whole icon set is not bundled.
import {
  ChartArea,
  ChartColumn,
  Grid3x3,
  Layers,
  MessageCircle,
  Receipt,
  Truck,
  UsersRound,
  Warehouse,
  type LucideIcon,
  type LucideProps,
} from "lucide-react";
import { createElement } from "react";

const tabIcons: Record<string, LucideIcon> = {
  "grid-3x3": Grid3x3,
  "chart-area": ChartArea,
  "chart-column": ChartColumn,
  receipt: Receipt,
  "users-round": UsersRound,
  warehouse: Warehouse,
  truck: Truck,
  layers: Layers,
  "message-circle": MessageCircle,
};

export function tabIcon(name: string | undefined): LucideIcon | undefined {
  return name === undefined ? undefined : tabIcons[name];
}

/** Draws a tab's icon by name; nothing for a name without icon. */
export function TabIcon({ name, ...props }: { name: string | undefined } & LucideProps) {
  const icon = tabIcon(name);
  return icon ? createElement(icon, props) : null;
}
