// What a list shows when its load failed: the reason and a Retry, never "nothing found".
import { useTranslation } from "react-i18next";
import { COLOURS } from "./tokens";

export function LoadFailed({ message, onRetry, compact = false }: { message: string; onRetry: () => void; compact?: boolean }) {
  const { t } = useTranslation("common");
  return (
    <div role="alert" data-load-failed="" style={{ display: "flex", flexDirection: compact ? "row" : "column", alignItems: "center", justifyContent: "center", gap: compact ? 10 : 8, padding: compact ? "8px 12px" : "32px 16px", textAlign: "center", color: COLOURS.dangerStrong, fontSize: 13 }}>
      <span style={{ overflowWrap: "anywhere" }}>
        <strong>{t("kit.load.failed")}</strong>
        {message ? ` — ${message}` : ""}
      </span>
      <button type="button" onClick={onRetry} style={{ padding: "6px 14px", borderRadius: 8, border: `1px solid ${COLOURS.cool200}`, background: COLOURS.surface, color: COLOURS.ink, cursor: "pointer", fontSize: 13, fontWeight: 600 }}>
        {t("kit.load.retry")}
      </button>
    </div>
  );
}
