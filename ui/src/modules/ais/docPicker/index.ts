// The document picker the entry forms attach library documents with. Until the library's picker
// is built it is absent, and the forms show no attach button.
import type { ComponentType } from "react";
import type { DmsDocument } from "../../dms/state";

export interface DmsPickerModalProps {
  open: boolean;
  onClose: () => void;
  onSelect: (document: DmsDocument) => void;
}

export const DmsPickerModal: ComponentType<DmsPickerModalProps> | null = null;
