// The document picker the entry forms attach library documents with.
export { DmsPickerModal, type DmsPickerModalProps } from "./DmsPickerModal";
