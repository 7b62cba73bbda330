// The working view's lists. A failed load leaves a list as it was; for the documents, only the
// answer to the newest request is kept.
import { useCallback, useEffect, useRef, useState } from "react";
import { documentsQuery, INITIAL_FILTERS, type DocumentFilters } from "./consoleRules";
import type { DmsApi, DmsClientRecord, DmsDocumentRow, DmsTag } from "./dmsClient";

export function useConsoleData(api: DmsApi, companyId: string) {
  const [tags, setTags] = useState<DmsTag[]>([]);
  const [clients, setClients] = useState<DmsClientRecord[]>([]);
  const [documents, setDocuments] = useState<DmsDocumentRow[]>([]);
  const [loading, setLoading] = useState(true);
  const [filters, setFilters] = useState<DocumentFilters>(INITIAL_FILTERS);
  const latest = useRef(0);

  const reloadTags = useCallback(
    () => api.tags(companyId).then((list) => Array.isArray(list) && setTags(list), () => undefined),
    [api, companyId],
  );
  const reloadClients = useCallback(
    () => api.clients(companyId).then((list) => Array.isArray(list) && setClients(list), () => undefined),
    [api, companyId],
  );
  // Called from the effect below: state changes only after the answer, never synchronously.
  const fetchDocuments = useCallback(() => {
    const ticket = ++latest.current;
    return api
      .documents(companyId, documentsQuery(filters))
      .then(
        (list) => {
          if (ticket === latest.current && Array.isArray(list)) setDocuments(list);
        },
        () => undefined,
      )
      .finally(() => {
        if (ticket === latest.current) setLoading(false);
      });
  }, [api, companyId, filters]);

  useEffect(() => {
    void reloadTags();
    void reloadClients();
  }, [reloadTags, reloadClients]);

  useEffect(() => {
    void fetchDocuments();
  }, [fetchDocuments]);

  const reloadDocuments = useCallback(() => {
    setLoading(true);
    return fetchDocuments();
  }, [fetchDocuments]);

  const changeFilters = useCallback((next: DocumentFilters) => {
    setLoading(true);
    setFilters(next);
  }, []);

  return { tags, clients, documents, loading, filters, setFilters: changeFilters, reloadTags, reloadClients, reloadDocuments };
}

export type ConsoleData = ReturnType<typeof useConsoleData>;
