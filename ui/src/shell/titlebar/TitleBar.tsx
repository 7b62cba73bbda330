// The 40 px bar at the top of the frameless main window. Its own surface moves the window (a
// double press toggles maximize); its children keep their clicks.
import { useEffect } from "react";
import { installDragRegions } from "../../bridge";
import { currentCompanyAtom } from "../session";
import { useAtomValue } from "../state/jotai";
import { UserMenu } from "./UserMenu";
import { WindowControls } from "./WindowControls";
import "./titlebar.css";

export function TitleBar() {
  const company = useAtomValue(currentCompanyAtom);
  useEffect(() => installDragRegions(), []);
  return (
    <div className="vesk-title-bar" data-drag-region data-testid="title-bar">
      <div className="vesk-title-bar-group">
        <UserMenu />
        <span className="vesk-title-bar-divider" aria-hidden />
        <span className="vesk-title-bar-company" title={company?.name}>
          {company?.name ?? "VESK"}
        </span>
      </div>
      <div className="vesk-title-bar-group">
        <span className="vesk-title-bar-divider" aria-hidden />
        <WindowControls />
      </div>
    </div>
  );
}
