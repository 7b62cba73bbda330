// Tells every window of what the server did to a document: deleted, the viewer stops showing it;
// renamed, it shows the new title.
import { emit } from "../../../bridge";
import { PIP_DELETED_EVENT, PIP_RENAMED_EVENT, type PipDeleted, type PipRenamed } from "../../../pip/records";

export function announceDeleted(deleted: PipDeleted): void {
  void emit(PIP_DELETED_EVENT, deleted).catch(() => undefined);
}

export function announceRenamed(renamed: PipRenamed): void {
  void emit(PIP_RENAMED_EVENT, renamed).catch(() => undefined);
}
