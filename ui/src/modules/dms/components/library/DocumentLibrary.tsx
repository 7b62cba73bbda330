// The library: documents as cards or rows grouped by day, month or year, with filters mirrored in
// the page address.
import { ScanLine, Upload } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useNavigate, useSearchParams } from "react-router-dom";
import { useAtom, useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { toast } from "../../../../shell/toast";
import { coarserGrouping, docExtension, filterDocuments, finerGrouping, formatGroupLabel, groupDocuments } from "../../lib/helpers";
import { filtersActive, filtersFromQuery, hasFilterQuery, libraryKey, queryFromFilters } from "../../lib/libraryQuery";
import { sampleClients } from "../../lib/samples";
import { loadClientsAtom, loadDocsAtom, loadTagNamesAtom } from "../../state/actions";
import { clientsAtom, documentsAtom, documentsLoadingAtom, libraryFiltersAtom, selectedDocumentAtom, tagNamesAtom } from "../../state/dmsAtoms";
import { shareDocumentAtom } from "../../state/share";
import type { DmsDocument, LibraryFilters } from "../../state/types";
import { DocCard } from "../DocCard";
import { DocListItem } from "../DocListItem";
import { FontLoader, GroupPill } from "../kit";
import { SharePopover } from "../SharePopover";
import { FilterBar } from "./FilterBar";

const isTyping = (target: EventTarget | null) => target instanceof HTMLElement && (target.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(target.tagName));

export function DocumentLibrary() {
  const navigate = useNavigate();
  const [params, setParams] = useSearchParams();
  const documents = useAtomValue(documentsAtom);
  const loading = useAtomValue(documentsLoadingAtom);
  const clients = useAtomValue(clientsAtom);
  const tagNames = useAtomValue(tagNamesAtom);
  const [filters, setFilters] = useAtom(libraryFiltersAtom);
  const select = useSetAtom(selectedDocumentAtom);
  const loadDocs = useSetAtom(loadDocsAtom);
  const loadTags = useSetAtom(loadTagNamesAtom);
  const loadClients = useSetAtom(loadClientsAtom);
  const share = useSetAtom(shareDocumentAtom);
  const [collapsed, setCollapsed] = useState<Set<string>>(() => new Set());
  const [sharing, setSharing] = useState<{ doc: DmsDocument; anchor: HTMLElement | null } | null>(null);
  const searchBox = useRef<HTMLInputElement>(null);
  const fromAddress = useRef(true);

  useEffect(() => {
    if (documents.length === 0) void loadDocs();
    if (tagNames.length === 0) loadTags().catch((error) => console.error("loadTagNames:", error));
    if (clients.length === 0) loadClients().catch((error) => console.error("loadClients:", error));
    if (hasFilterQuery(params)) setFilters((current) => ({ ...current, ...filtersFromQuery(params) }));
    // Only on first show: later address changes come from the page itself.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  useEffect(() => {
    if (fromAddress.current) {
      fromAddress.current = false;
      if (hasFilterQuery(params)) return;
    }
    const next = queryFromFilters(filters).toString();
    if (next !== params.toString()) setParams(new URLSearchParams(next), { replace: true });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [filters.search, filters.clientId, filters.types, filters.tags]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (isTyping(event.target) || event.ctrlKey || event.metaKey || event.altKey) return;
      const action = libraryKey(event.key);
      if (!action) return;
      event.preventDefault();
      if (action === "search") searchBox.current?.focus();
      else setFilters((current) => ({ ...current, groupBy: action === "coarser" ? coarserGrouping(current.groupBy) : finerGrouping(current.groupBy) }));
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [setFilters]);

  const shownClients = clients.length ? clients : sampleClients;
  const types = useMemo(() => [...new Set(documents.map(docExtension))].sort(), [documents]);
  const groups = useMemo(
    () => groupDocuments(filterDocuments(documents, filters.search, filters.clientId, filters.tags, filters.types, shownClients), filters.groupBy),
    [documents, filters, shownClients],
  );
  const change = useCallback((patch: Partial<LibraryFilters>) => setFilters((current) => ({ ...current, ...patch })), [setFilters]);
  const view = useCallback(
    (doc: DmsDocument) => {
      select(doc);
      navigate(`/dms/main/view/${encodeURIComponent(doc.id)}`);
    },
    [select, navigate],
  );
  const openShare = useCallback((doc: DmsDocument, anchor: HTMLElement | null) => setSharing({ doc, anchor }), []);
  const confirmShare = async (userIds: string[], roleIds: string[]) => {
    const target = sharing?.doc;
    setSharing(null);
    if (!target) return;
    try {
      const { doc, failures } = await share({ id: target.id, userIds, roleIds });
      if (failures > 0) toast.error(`Sharing failed for ${failures} change(s)`);
      else toast.success(`Shared with ${doc.sharedUsers.length} user(s) and ${doc.sharedRoles.length} role(s)`);
    } catch (error) {
      toast.error(error);
    }
  };
  const toggleGroup = (key: string) =>
    setCollapsed((current) => {
      const next = new Set(current);
      if (next.has(key)) next.delete(key);
      else next.add(key);
      return next;
    });

  let cardIndex = 0;
  return (
    <div id="dms-root" className="dms-root dms-scroll" style={{ position: "relative", height: "100%", overflowY: "auto", padding: "20px 28px", background: "#fafaf9" }}>
      <FontLoader />
      <header style={{ display: "flex", alignItems: "center", gap: 12 }}>
        <div>
          <h1 style={{ margin: 0, fontSize: 22, fontWeight: 700 }}>Documents</h1>
          <p className="dms-mono" style={{ margin: "2px 0 0", fontSize: 11.5, color: "#6b7280" }}>DMS · Smart Document Hub</p>
        </div>
        <div style={{ marginLeft: "auto", display: "flex", gap: 8 }}>
          <button type="button" onClick={() => navigate("/dms/upload")} style={headerButton(false)}>
            <Upload size={14} /> Import
          </button>
          <button type="button" onClick={() => navigate("/dms/scan")} style={headerButton(true)}>
            <ScanLine size={14} /> Scan
          </button>
        </div>
      </header>
      <FilterBar filters={filters} change={change} clients={shownClients} tagNames={tagNames} types={types} searchBox={searchBox} />
      {loading ? (
        <div style={gridStyle}>
          {Array.from({ length: 6 }, (_, i) => (
            <div key={i} data-testid="doc-skeleton" className="dms-pulse" style={{ height: 280, borderRadius: 14, background: "#eceae6" }} />
          ))}
        </div>
      ) : groups.length === 0 ? (
        <div style={{ textAlign: "center", padding: "60px 0", color: "#6b7280" }}>
          <p style={{ fontSize: 15, fontWeight: 600, color: "#111", margin: 0 }}>Aucun document trouvé</p>
          <p style={{ fontSize: 13 }}>Modifiez vos filtres pour afficher des résultats</p>
          {filtersActive(filters) && (
            <button type="button" onClick={() => change({ search: "", clientId: "all", tags: [], types: [] })} style={headerButton(true)}>
              Réinitialiser les filtres
            </button>
          )}
        </div>
      ) : (
        groups.map((group, groupIndex) => (
          <section key={group.key} className="dms-fade-up" style={{ animationDelay: `${groupIndex * 35}ms` }} aria-label={formatGroupLabel(group.key, filters.groupBy)}>
            <GroupPill label={formatGroupLabel(group.key, filters.groupBy)} count={group.docs.length} collapsed={collapsed.has(group.key)} toggle={() => toggleGroup(group.key)} />
            {!collapsed.has(group.key) &&
              (filters.viewMode === "grid" ? (
                <div style={gridStyle}>
                  {group.docs.map((doc) => (
                    <div key={doc.id} className="dms-fade-up" style={{ animationDelay: `${cardIndex++ * 22}ms` }}>
                      <DocCard doc={doc} onView={view} onShare={(d) => openShare(d, null)} />
                    </div>
                  ))}
                </div>
              ) : (
                <div style={{ border: "1px solid #ececec", borderRadius: 12, overflow: "hidden" }}>
                  {group.docs.map((doc) => (
                    <DocListItem key={doc.id} doc={doc} onView={view} onShare={openShare} />
                  ))}
                </div>
              ))}
          </section>
        ))
      )}
      {sharing && <SharePopover doc={sharing.doc} anchor={sharing.anchor} onClose={() => setSharing(null)} onConfirm={(u, r) => void confirmShare(u, r)} />}
    </div>
  );
}

const gridStyle = { display: "grid", gridTemplateColumns: "repeat(auto-fill, minmax(216px, 1fr))", gap: 12 } as const;

function headerButton(dark: boolean) {
  return { display: "inline-flex", alignItems: "center", gap: 6, height: 34, padding: "0 14px", borderRadius: 9, border: dark ? 0 : "1px solid #e5e7eb", background: dark ? "#111" : "#fff", color: dark ? "#fff" : "#111", fontSize: 13, fontWeight: 600, cursor: "pointer" } as const;
}
