// The entry forms' foot: the refusal line, then cancel and save (disabled while a save runs). A
// Save that would be refused always says why beside it, not only once pressed.
import { Save } from "lucide-react";
import { useId } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../kit/Button";
import { refusalText } from "./refusalText";
import type { Refusal } from "./manualLines";

interface FormActionsProps {
  /** The refusal to show, if any. */
  message: Refusal | null;
  /** What stops the save as the form stands; null when it may be saved. */
  refusal: Refusal | null;
  saving: boolean;
  onCancel: () => void;
  onSave: () => void;
  cancelLabel: string;
  saveLabel: string;
}

export function FormActions({ message, refusal, saving, onCancel, onSave, cancelLabel, saveLabel }: FormActionsProps) {
  const { t } = useTranslation("ais");
  const whyId = useId();
  const why = message === null && refusal !== null;
  return (
    <>
      {message && (
        <p className="ais-refusal" role="alert">
          {refusalText(t, message)}
        </p>
      )}
      {why && (
        <p className="ais-save-why" id={whyId} data-testid="save-why">
          {refusalText(t, refusal)}
        </p>
      )}
      <div className="ais-actions">
        <Button variant="secondary" onClick={onCancel}>
          {cancelLabel}
        </Button>
        <Button className={refusal === null ? undefined : "ais-btn-idle"} disabled={saving} onClick={onSave} aria-describedby={why ? whyId : undefined}>
          <Save size={14} /> {saving ? t("common:write.running") : saveLabel}
        </Button>
      </div>
    </>
  );
}
