// Stores a share choice as the document's grants: each added user or role gets "read", each
// removed one loses its grants, one request after another; then the document is read again.
import { atom } from "../../../shell/state/jotai";
import { toast } from "../../../shell/toast";
import { dmsApi } from "../api/dmsApi";
import { isSampleId } from "../lib/samples";
import { onDocument, putDocument } from "./actions";
import { guardedSet } from "./guardedSet";
import type { DmsDocument } from "./types";

export interface ShareResult {
  doc: DmsDocument;
  failures: number;
}

export const shareDocumentAtom = atom(
  null,
  async (get, rawSet, { id, userIds, roleIds }: { id: string; userIds: string[]; roleIds: string[] }): Promise<ShareResult> => {
    const set = guardedSet(get, rawSet);
    const current = (await onDocument(set, id, () => dmsApi.getDocument(id))).permissions ?? [];
    const wanted = { user: new Set(userIds.filter((u) => !isSampleId(u))), role: new Set(roleIds.filter((r) => !isSampleId(r))) };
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
    let failures = 0;
    for (const step of steps) await step().catch(() => (failures += 1));
    const doc = await dmsApi.getDocument(id);
    putDocument(set, doc);
    return { doc, failures };
  },
);

/** The toast that ends a share: how many grants failed, else whom the document is shared with. */
export function tellShared({ doc, failures }: ShareResult): void {
  if (failures > 0) toast.error(`Sharing failed for ${failures} change(s)`);
  else toast.success(`Shared with ${doc.sharedUsers.length} user(s) and ${doc.sharedRoles.length} role(s)`);
}
