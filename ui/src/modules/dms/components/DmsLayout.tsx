// The frame of every /dms page: the pages, and above them the one confirmation dialog.
import { ModuleLayout } from "../../../shell/routing";
import { ConfirmDialog } from "./ConfirmDialog";
import { FontLoader } from "./kit";

export function DmsLayout() {
  return (
    <>
      <FontLoader />
      <ModuleLayout />
      <ConfirmDialog />
    </>
  );
}
