// ArrowLeft / ArrowRight anywhere in the window step a list, except while typing in a field.
import { useEffect, useRef } from "react";

export function usePrevNextKeys(onPrev: () => void, onNext: () => void, enabled = true): void {
  const handlers = useRef({ onPrev, onNext });
  useEffect(() => {
    handlers.current = { onPrev, onNext };
  });
  useEffect(() => {
    if (!enabled) return;
    const onKey = (event: KeyboardEvent) => {
      const target = event.target as HTMLElement | null;
      if (target && (target.tagName === "INPUT" || target.tagName === "TEXTAREA" || target.isContentEditable)) return;
      if (event.key === "ArrowLeft") handlers.current.onPrev();
      else if (event.key === "ArrowRight") handlers.current.onNext();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [enabled]);
}
