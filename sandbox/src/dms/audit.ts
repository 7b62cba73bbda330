import type { CompanyAccess } from "../auth/guard.js";
import type { Store } from "../data/store.js";

// Every write to the library leaves a line the audit views list.
export function recordAudit(store: Store, access: CompanyAccess, action: string, documentId: string | null = null): void {
  store.audit.push({
    id: store.newId(),
    company_id: access.companyId,
    document_id: documentId,
    user_id: access.user.id,
    action,
    at: new Date().toISOString(),
  });
}
