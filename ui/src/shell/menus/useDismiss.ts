// Closes a pop-up on a mouse press outside it or on Escape, optionally only after a short delay
// so that the press that opened it does not close it again.
import { useEffect, useRef, type RefObject } from "react";

export function useDismiss(refs: RefObject<HTMLElement | null>[], onClose: () => void, delayMs = 0): void {
  const latest = useRef({ refs, onClose });
  useEffect(() => {
    latest.current = { refs, onClose };
  });
  useEffect(() => {
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node | null;
      if (latest.current.refs.some((ref) => ref.current && target && ref.current.contains(target))) return;
      latest.current.onClose();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") latest.current.onClose();
    };
    const attach = () => {
      document.addEventListener("mousedown", onPress, true);
      document.addEventListener("keydown", onKey);
    };
    const timer = delayMs > 0 ? setTimeout(attach, delayMs) : undefined;
    if (timer === undefined) attach();
    return () => {
      if (timer !== undefined) clearTimeout(timer);
      document.removeEventListener("mousedown", onPress, true);
      document.removeEventListener("keydown", onKey);
    };
  }, [delayMs]);
}
