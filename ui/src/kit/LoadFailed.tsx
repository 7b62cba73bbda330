// What a list shows when its load failed: the reason and a Retry, never "nothing found". After a
// failed refresh, the rows kept stay on screen and a compact line says so ("Could not refresh").
import { useTranslation } from "react-i18next";
import type { LoadView } from "./loadable";
import { COLOURS } from "./tokens";

interface LoadFailedProps {
  message: string;
  onRetry: () => void;
  compact?: boolean;
  /** The rows shown are kept from an earlier load; the reason is in the line's tooltip. */
  refresh?: boolean;
}

export function LoadFailed({ message, onRetry, compact = false, refresh = false }: LoadFailedProps) {
  const { t } = useTranslation("common");
  const inline = compact || refresh;
  return (
    <div
      role="alert"
      data-load-failed={refresh ? "refresh" : ""}
      title={refresh ? message : undefined}
      style={{ display: "flex", flexDirection: inline ? "row" : "column", alignItems: "center", justifyContent: "center", gap: inline ? 10 : 8, padding: refresh ? "4px 12px" : inline ? "8px 12px" : "32px 16px", textAlign: "center", color: COLOURS.dangerStrong, fontSize: refresh ? 12 : 13 }}
    >
      {refresh ? (
        <span>
          <strong>{t("kit.load.refreshFailed")}</strong>
          {" — "}
        </span>
      ) : (
        <span style={{ overflowWrap: "anywhere" }}>
          <strong>{t("kit.load.failed")}</strong>
          {message ? ` — ${message}` : ""}
        </span>
      )}
      <button type="button" onClick={onRetry} style={{ padding: refresh ? "2px 10px" : "6px 14px", borderRadius: 8, border: `1px solid ${COLOURS.cool200}`, background: COLOURS.surface, color: COLOURS.ink, cursor: "pointer", fontSize: refresh ? 12 : 13, fontWeight: 600 }}>
        {t("kit.load.retry")}
      </button>
    </div>
  );
}

/** The failure part of a page's load view: the whole page's failure, or the line over the rows kept. */
export function LoadViewFailure({ view, onRetry }: { view: LoadView; onRetry: () => void }) {
  if (view.status === "failed") return <LoadFailed message={view.error} onRetry={onRetry} />;
  if (view.status === "stale") return <LoadFailed refresh message={view.error} onRetry={onRetry} />;
  return null;
}
