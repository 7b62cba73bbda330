export { SidebarSkeleton } from "./SidebarSkeleton";
export { sidebarModules, type SidebarModule, type SidebarItem, type SidebarSection } from "./sidebarConfig";
export { moduleForPath, isItemCurrent, itemTarget, labelIn, sidebarCollapsedKey } from "./sidebarRules";
