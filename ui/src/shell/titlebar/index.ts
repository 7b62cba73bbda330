export { TitleBar } from "./TitleBar";
export { UserMenu } from "./UserMenu";
export { WindowControls } from "./WindowControls";
export { roleBadgeColors } from "./userMenuRules";
