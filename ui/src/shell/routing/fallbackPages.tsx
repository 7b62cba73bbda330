// The explicit not-found and failure elements of the main router. The router clears a page's
// failure when the location changes, so moving elsewhere and back draws the page afresh; Retry
// does the same in place by replacing the location with itself.
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate, useRouteError } from "react-router-dom";
import { COLOURS } from "../../kit/tokens";

export function NotFound() {
  return <h1>404 - Page Not Found</h1>;
}

export function SomethingWentWrong() {
  const error = useRouteError();
  const { t } = useTranslation("common");
  const location = useLocation();
  const navigate = useNavigate();
  if (error !== undefined) console.error("page failed:", error);
  const retry = () => void navigate({ pathname: location.pathname, search: location.search, hash: location.hash }, { replace: true, state: location.state });
  return (
    <div role="alert" style={{ padding: 40, textAlign: "center" }}>
      <h1 style={{ fontSize: 20, margin: "0 0 12px" }}>Something went wrong</h1>
      <button type="button" onClick={retry} style={{ padding: "6px 14px", borderRadius: 8, border: `1px solid ${COLOURS.cool200}`, background: COLOURS.surface, color: COLOURS.ink, cursor: "pointer", fontSize: 13, fontWeight: 600 }}>
        {t("kit.load.retry")}
      </button>
    </div>
  );
}
