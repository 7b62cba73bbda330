// The line under a field whose value is refused there: an amount the money reader cannot read, or
// a required field left blank.
import { useTranslation } from "react-i18next";
import { COLOURS } from "../../../kit/tokens";

export type FieldRefusalReason = "unreadableAmount" | "required";

export function FieldRefusal({ reason }: { reason: FieldRefusalReason }) {
  const { t } = useTranslation("common");
  return (
    <span role="alert" style={{ display: "block", fontSize: 11.5, color: COLOURS.danger, marginTop: 3 }}>
      {t(reason === "required" ? "dmsLibrary.required.blank" : "dmsLibrary.amount.unreadable")}
    </span>
  );
}
