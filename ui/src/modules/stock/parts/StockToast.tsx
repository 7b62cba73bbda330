import { useEffect } from "react";

const TOAST_MS = 2200;

/** The articles page's own toast; each new message gets its full time. */
export function StockToast({ toast, onDone }: { toast: { id: number; text: string } | null; onDone: (id: number) => void }) {
  useEffect(() => {
    if (!toast) return;
    const timer = window.setTimeout(() => onDone(toast.id), TOAST_MS);
    return () => window.clearTimeout(timer);
  }, [toast, onDone]);
  if (!toast) return null;
  return (
    <div className="stk-toast" role="status">
      ✓ {toast.text}
    </div>
  );
}
