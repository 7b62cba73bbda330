// The line under an amount field whose text the money reader cannot read: it is refused there.
import { useTranslation } from "react-i18next";
import { COLOURS } from "../../../kit/tokens";

export function AmountRefusal() {
  const { t } = useTranslation("common");
  return (
    <span role="alert" style={{ display: "block", fontSize: 11.5, color: COLOURS.danger, marginTop: 3 }}>
      {t("dmsLibrary.amount.unreadable")}
    </span>
  );
}
