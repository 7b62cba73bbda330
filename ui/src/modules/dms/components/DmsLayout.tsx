// The frame of every /dms page; its confirmations use the window's own dialog, and its writes
// say while they run.
import { ModuleLayout } from "../../../shell/routing";
import { LibraryWriteStatus } from "./LibraryWriteStatus";
import "../../../kit/motion.css";
import "./dms.css";

export function DmsLayout() {
  return (
    <>
      <ModuleLayout />
      <LibraryWriteStatus />
    </>
  );
}
