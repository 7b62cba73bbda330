// The line a page drawn from built-in sample records carries, so they are never taken for the
// company's own; and what its saves say instead of a success.
import { useTranslation } from "react-i18next";
import { COLOURS } from "./tokens";

export function SampleDataNotice() {
  const { t } = useTranslation("common");
  return (
    <p role="note" data-sample-data="" dir="auto" style={{ margin: "0 0 12px", padding: "8px 12px", borderRadius: 8, border: `1px solid ${COLOURS.amber500}`, background: COLOURS.amber50, color: COLOURS.text, fontSize: 12.5 }}>
      {t("kit.sample.notice")}
    </p>
  );
}

/** What a save on a sample page says: `change` happened on the page only, nothing was stored. */
export function useNotStoredText(): (change: string) => string {
  const { t } = useTranslation("common");
  return (change) => t("kit.sample.changedNotStored", { change });
}
