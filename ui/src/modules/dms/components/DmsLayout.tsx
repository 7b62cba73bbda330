// The frame of every /dms page; its confirmations use the window's own dialog.
import { ModuleLayout } from "../../../shell/routing";
import "../../../kit/motion.css";
import "./dms.css";

export function DmsLayout() {
  return (
    <>
      <ModuleLayout />
    </>
  );
}
