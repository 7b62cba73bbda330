// Draws the pending confirmation above everything in the window: Cancel says no, Escape or the
// backdrop close it without an answer; Enter or the confirm button say yes. Mounted once by the window's layout.
import { useEffect, useId, useRef, useSyncExternalStore } from "react";
import { useTranslation } from "react-i18next";
import { answerConfirm, pendingConfirm, subscribeConfirm } from "./confirm";
import { Overlay } from "./Overlay";
import { COLOURS } from "./tokens";

export function ConfirmDialog() {
  const request = useSyncExternalStore(subscribeConfirm, pendingConfirm);
  const { t } = useTranslation("common");
  const confirmButton = useRef<HTMLButtonElement>(null);
  const titleId = useId();

  useEffect(() => {
    if (!request) return;
    confirmButton.current?.focus();
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Enter") return;
      event.preventDefault();
      answerConfirm("yes");
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [request]);

  if (!request) return null;
  const confirmLabel = request.confirmLabel ?? t(request.danger ? "kit.confirm.delete" : "kit.confirm.ok");
  return (
    <Overlay onDismiss={() => answerConfirm("dismissed")} zIndex={3000} style={{ backdropFilter: "blur(4px)" }}>
      <div
        role="alertdialog"
        aria-modal="true"
        aria-labelledby={titleId}
        style={{ width: "min(420px, 92vw)", maxHeight: "86vh", overflow: "auto", boxSizing: "border-box", background: COLOURS.surface, borderRadius: 14, padding: "20px 22px", boxShadow: "0 20px 60px rgba(0,0,0,.2)", overflowWrap: "anywhere" }}
      >
        <h2 id={titleId} style={{ margin: 0, fontSize: 16, fontWeight: 700, color: COLOURS.ink }}>
          {request.title}
        </h2>
        {request.message && <p style={{ margin: "8px 0 0", fontSize: 13.5, color: COLOURS.grey600, lineHeight: 1.5 }}>{request.message}</p>}
        <div style={{ display: "flex", justifyContent: "flex-end", gap: 8, marginTop: 18 }}>
          <button type="button" onClick={() => answerConfirm("no")} style={{ padding: "8px 14px", borderRadius: 8, border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, cursor: "pointer", fontSize: 13 }}>
            {request.cancelLabel ?? t("kit.confirm.cancel")}
          </button>
          <button
            ref={confirmButton}
            type="button"
            onClick={() => answerConfirm("yes")}
            style={{ padding: "8px 14px", borderRadius: 8, border: 0, background: request.danger ? COLOURS.danger : COLOURS.ink, color: COLOURS.surface, cursor: "pointer", fontSize: 13, fontWeight: 600 }}
          >
            {confirmLabel}
          </button>
        </div>
      </div>
    </Overlay>
  );
}
