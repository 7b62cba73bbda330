// The describing screens' summary under their title: the type, the correspondent, the date and the
// tags as they will be stored, and what the form still lacks before Save.
import { useTranslation } from "react-i18next";
import { formatDate } from "../../../../kit/dates";
import { COLOURS } from "../../../../kit/tokens";
import { documentTypeStyles, isDocumentType } from "../../lib/constants";
import type { DmsClient } from "../../state/types";
import type { DescribeForm } from "./DescribeFields";
import type { MissingBeforeSave } from "./fieldsRules";
import { InfoCell } from "./InfoCell";

export function DescribeSummary({ form, clients, missing, labelFont }: { form: DescribeForm; clients: readonly DmsClient[]; missing: MissingBeforeSave; labelFont?: string }) {
  const { t } = useTranslation("common");
  const typeLabel = isDocumentType(form.type) ? documentTypeStyles[form.type].label : form.type ? form.type.toUpperCase() : "—";
  const clientName = clients.find((c) => c.id === form.client)?.name ?? "—";
  const lacking = [...(missing.type ? [t("dmsLibrary.edits.aspects.type")] : []), ...missing.fields];
  return (
    <>
      <div style={{ display: "grid", gridTemplateColumns: "repeat(4, 1fr)", gap: 8, margin: "12px 0" }}>
        <InfoCell name="Type" labelFont={labelFont}>
          {typeLabel}
        </InfoCell>
        <InfoCell name="Client" labelFont={labelFont}>
          {clientName}
        </InfoCell>
        <InfoCell name="Date" labelFont={labelFont}>
          {formatDate(form.date) || "—"}
        </InfoCell>
        <InfoCell name="Tags" labelFont={labelFont}>
          {form.tags.length > 0 ? `${form.tags.length} ${form.tags.length === 1 ? "tag" : "tags"}` : "None"}
        </InfoCell>
      </div>
      {lacking.length > 0 && (
        <p role="note" style={{ margin: "0 0 8px", fontSize: 12, color: COLOURS.danger }}>
          {t("dmsLibrary.required.missing", { fields: lacking.join(", ") })}
        </p>
      )}
    </>
  );
}
