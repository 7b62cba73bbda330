// Stores a share choice as the document's grants: each added user or role gets "read", each
// removed one loses its grants, one request after another; then the document is read again. Each
// grant or revoke that did not end stored keeps how it ended, told by the one write rule.
import { mayBeStored, writeEndOf, writeEndText, type WriteEnd } from "../../../shell/api";
import { i18n } from "../../../shell/i18n";
import { atom } from "../../../shell/state/jotai";
import { toast } from "../../../shell/toast";
import { dmsApi } from "../api/dmsApi";
import { onDocument, putDocument } from "./actions";
import { guardedSet } from "./guardedSet";
import type { DmsDocument } from "./types";

export interface ShareResult {
  doc: DmsDocument;
  /** How many grants and revokes were sent. */
  sent: number;
  /** How each one that was not stored ended, in the order sent. */
  failures: WriteEnd[];
}

export const shareDocumentAtom = atom(
  null,
  async (get, rawSet, { id, userIds, roleIds }: { id: string; userIds: string[]; roleIds: string[] }): Promise<ShareResult> => {
    const set = guardedSet(get, rawSet);
    const current = (await onDocument(set, id, () => dmsApi.getDocument(id))).permissions ?? [];
    const wanted = { user: new Set(userIds), role: new Set(roleIds) };
    const steps: (() => Promise<unknown>)[] = [];
    for (const type of ["user", "role"] as const) {
      const held = new Set(current.filter((grant) => grant.type === type).map((grant) => grant.targetId));
      for (const target of wanted[type]) {
        if (!held.has(target)) steps.push(() => dmsApi.grantDocAccess(id, { [`${type}_id`]: target, permission: "read" }));
      }
      for (const grant of current) {
        if (grant.type === type && !wanted[type].has(grant.targetId)) steps.push(() => dmsApi.revokeDocAccess(id, grant.id));
      }
    }
    const failures: WriteEnd[] = [];
    for (const step of steps) await step().catch((error: unknown) => failures.push(writeEndOf(error)));
    const doc = await dmsApi.getDocument(id);
    putDocument(set, doc);
    return { doc, sent: steps.length, failures };
  },
);

/** The toast that ends a share: how many changes did not end stored and how each kind ended, else whom the document is shared with. */
export function tellShared({ doc, sent, failures }: ShareResult): void {
  if (failures.length > 0) {
    const ends = [...new Set(failures.map((end) => writeEndText(i18n.t, end)))];
    // A change whose answer was lost may be stored: "not saved" is said only when none may be.
    const title = failures.some(mayBeStored) ? "common:dmsLibrary.share.notSure" : "common:dmsLibrary.share.notAll";
    toast.error(i18n.t(title, { failed: failures.length, total: sent }), ends.join(" "));
  } else {
    toast.success(i18n.t("common:dmsLibrary.share.done", { users: doc.sharedUsers.length, roles: doc.sharedRoles.length }));
  }
}
