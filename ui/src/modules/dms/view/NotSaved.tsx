// The mark beside a value the view shows but the server has not stored: Save sends it again.
import { useTranslation } from "react-i18next";
import { COLOURS } from "../../../kit/tokens";

export function NotSaved() {
  const { t } = useTranslation("common");
  return (
    <span data-testid="not-saved" style={{ color: COLOURS.danger, fontSize: 11, fontWeight: 600, textTransform: "none" }}>
      {t("dmsLibrary.edits.notSaved")}
    </span>
  );
}
