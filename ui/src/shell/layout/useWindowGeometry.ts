// Puts the window back where the user left it and keeps recording its geometry while mounted.
import { useEffect } from "react";
import { restoreWindowState, trackWindowState } from "../window";

export function useWindowGeometry(): void {
  useEffect(() => {
    void restoreWindowState().catch(() => undefined);
    return trackWindowState();
  }, []);
}
