// The frame of every /dms page; its confirmations use the window's own dialog.
import { ModuleLayout } from "../../../shell/routing";
import { FontLoader } from "./kit";

export function DmsLayout() {
  return (
    <>
      <FontLoader />
      <ModuleLayout />
    </>
  );
}
