// Draws its children at the window's level (the end of the document's body), so no page box can
// move them (a transform or an animation) or clip them (overflow) on the way.
import type { ReactNode } from "react";
import { createPortal } from "react-dom";

export function Portal({ children }: { children: ReactNode }) {
  return createPortal(children, document.body);
}
