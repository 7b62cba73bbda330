// The entry forms' foot: the refusal line, then cancel and save (disabled while a save runs).
import { Save } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../kit/Button";
import { refusalText } from "./refusalText";
import type { Refusal } from "./manualLines";

interface FormActionsProps {
  /** The refusal to show, if any. */
  message: Refusal | null;
  ready: boolean;
  saving: boolean;
  onCancel: () => void;
  onSave: () => void;
  cancelLabel: string;
  saveLabel: string;
}

export function FormActions({ message, ready, saving, onCancel, onSave, cancelLabel, saveLabel }: FormActionsProps) {
  const { t } = useTranslation("ais");
  return (
    <>
      {message && (
        <p className="ais-refusal" role="alert">
          {refusalText(t, message)}
        </p>
      )}
      <div className="ais-actions">
        <Button variant="secondary" onClick={onCancel}>
          {cancelLabel}
        </Button>
        <Button className={ready ? undefined : "ais-btn-idle"} disabled={saving} onClick={onSave}>
          <Save size={14} /> {saving ? t("common:write.running") : saveLabel}
        </Button>
      </div>
    </>
  );
}
