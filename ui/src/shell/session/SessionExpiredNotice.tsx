// The window-level notice of an expired session, with the way back: the login window. The page
// under it is left alone, so what the user typed is still there.
import { LogIn } from "lucide-react";
import { useEffect } from "react";
import { useTranslation } from "react-i18next";
import { listen } from "../../bridge";
import { Portal } from "../../kit/Portal";
import { showSplashWindow } from "../auth";
import { useAtomValue } from "../state/jotai";
import { clearSessionExpired, sessionExpiredAtom } from "./sessionExpired";
import "./sessionExpired.css";

export function SessionExpiredNotice() {
  const expired = useAtomValue(sessionExpiredAtom);
  const { t } = useTranslation("common");

  useEffect(() => listen("main:refresh", clearSessionExpired), []);

  if (!expired) return null;
  return (
    <Portal>
      <div className="vesk-session-expired" role="alert">
        <span>{t("session.expired")}</span>
        <button type="button" onClick={() => void showSplashWindow()}>
          <LogIn size={14} aria-hidden />
          {t("session.signIn")}
        </button>
      </div>
    </Portal>
  );
}
