// The entry forms' foot: the refusal line, then cancel and save (disabled while a save runs).
import { Save } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../kit/Button";

interface FormActionsProps {
  /** Catalogue key of the refusal to show, if any. */
  message: string | null;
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
      {message && <p className="ais-refusal">{t(message)}</p>}
      <div className="ais-actions">
        <Button variant="secondary" onClick={onCancel}>
          {cancelLabel}
        </Button>
        <Button className={ready ? undefined : "ais-btn-idle"} disabled={saving} onClick={onSave}>
          <Save size={14} /> {saveLabel}
        </Button>
      </div>
    </>
  );
}
