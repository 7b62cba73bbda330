// Answers the document pages' pending confirmation: Escape, the backdrop or Cancel say no; Enter
// or the confirm button say yes.
import { useEffect, useRef } from "react";
import { useAtomValue } from "../../../shell/state/jotai";
import { confirmRequestAtom, resolveConfirm } from "../state/confirm.store";

export function ConfirmDialog() {
  const request = useAtomValue(confirmRequestAtom);
  const confirmButton = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!request) return;
    confirmButton.current?.focus();
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") {
        event.preventDefault();
        resolveConfirm(false);
      } else if (event.key === "Enter") {
        event.preventDefault();
        resolveConfirm(true);
      }
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [request]);

  if (!request) return null;
  const confirmLabel = request.confirmLabel ?? (request.danger ? "Delete" : "Confirm");
  return (
    <div
      className="dms-fade-in"
      onClick={() => resolveConfirm(false)}
      style={{ position: "fixed", inset: 0, zIndex: 1000, background: "rgba(15,23,42,0.45)", backdropFilter: "blur(4px)", display: "flex", alignItems: "center", justifyContent: "center", animationDuration: ".15s" }}
    >
      <div
        role="alertdialog"
        aria-modal="true"
        aria-labelledby="dms-confirm-title"
        className="dms-pop-in"
        onClick={(event) => event.stopPropagation()}
        style={{ width: "min(420px, 92vw)", background: "#fff", borderRadius: 14, padding: "20px 22px", boxShadow: "0 20px 60px rgba(0,0,0,.2)", animationDuration: ".18s" }}
      >
        <h2 id="dms-confirm-title" style={{ margin: 0, fontSize: 16, fontWeight: 700, color: "#111" }}>
          {request.title}
        </h2>
        {request.message && <p style={{ margin: "8px 0 0", fontSize: 13.5, color: "#4b5563", lineHeight: 1.5 }}>{request.message}</p>}
        <div style={{ display: "flex", justifyContent: "flex-end", gap: 8, marginTop: 18 }}>
          <button type="button" onClick={() => resolveConfirm(false)} style={{ padding: "8px 14px", borderRadius: 8, border: "1px solid #e5e7eb", background: "#fff", cursor: "pointer", fontSize: 13 }}>
            {request.cancelLabel ?? "Cancel"}
          </button>
          <button
            ref={confirmButton}
            type="button"
            onClick={() => resolveConfirm(true)}
            style={{ padding: "8px 14px", borderRadius: 8, border: 0, background: request.danger ? "#dc2626" : "#111", color: "#fff", cursor: "pointer", fontSize: 13, fontWeight: 600 }}
          >
            {confirmLabel}
          </button>
        </div>
      </div>
    </div>
  );
}
