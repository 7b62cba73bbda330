import { useEffect } from "react";
import { useNotStoredText } from "../../../kit/SampleDataNotice";
import "../../../kit/bottomNotice.css";

const TOAST_MS = 5000;

/** A stock page's own toast, saying its change was not stored; each new message gets its full time. */
export function StockToast({ toast, onDone }: { toast: { id: number; text: string } | null; onDone: (id: number) => void }) {
  const notStored = useNotStoredText();
  useEffect(() => {
    if (!toast) return;
    const timer = window.setTimeout(() => onDone(toast.id), TOAST_MS);
    return () => window.clearTimeout(timer);
  }, [toast, onDone]);
  if (!toast) return null;
  return (
    <div className="vesk-bottom-notice stk-toast" role="status">
      {notStored(toast.text)}
    </div>
  );
}
