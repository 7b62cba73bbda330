// The frame of every /dms page; its confirmations use the window's own dialog.
import { ModuleLayout } from "../../../shell/routing";
import { DmsAnimations } from "./kit";

export function DmsLayout() {
  return (
    <>
      <DmsAnimations />
      <ModuleLayout />
    </>
  );
}
