export { GlobalContextMenu, windowMenuItems, type GlobalContextMenuProps } from "./GlobalContextMenu";
export { ContextMenu } from "./ContextMenu";
export type { MenuItem } from "./menuItem";
export { menuModules, type MenuModule } from "./windowMenuRules";
