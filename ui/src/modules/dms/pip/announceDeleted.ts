// Tells every window that the server deleted a document, so the viewer stops showing it.
import { emit } from "../../../bridge";
import { PIP_DELETED_EVENT, type PipDeleted } from "../../../pip/records";

export function announceDeleted(deleted: PipDeleted): void {
  void emit(PIP_DELETED_EVENT, deleted).catch(() => undefined);
}
