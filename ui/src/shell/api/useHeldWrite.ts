// A page's unsure write held while the page keeps what it sent: leaving asks first meanwhile.
import { useEffect } from "react";
import { holdWrite, type WriteSubject } from "./pendingWrites";

/** Holds an unsure write of `subject` (named `name` when given) while `unsure` is true. */
export function useHeldUnsureWrite(unsure: boolean, subject: WriteSubject, name?: string): void {
  useEffect(() => (unsure ? holdWrite({ subject, state: "unsure", path: window.location.pathname, name }) : undefined), [unsure, subject, name]);
}
