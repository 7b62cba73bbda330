// The library: documents as cards or rows grouped by day, month or year, with filters mirrored in
// the page address. The server filters and pages the list; further pages load as the user scrolls.
import { ScanLine, Upload } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useNavigate, useSearchParams } from "react-router-dom";
import { useAtom, useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { warmDocumentWorker } from "../../lib/documentWorker";
import { coarserGrouping, docExtension, finerGrouping, groupDocuments } from "../../lib/helpers";
import { kindChoices } from "../../lib/libraryListing";
import { filtersActive, filtersFromQuery, hasFilterQuery, libraryKey, listQueryKey, queryFromFilters } from "../../lib/libraryQuery";
import { groupCount } from "../../lib/shownCounts";
import { whenIdle } from "../../lib/whenIdle";
import { ensureClientsAtom, ensureTagNamesAtom } from "../../state/actions";
import { documentCountsAtom, documentKindsAtom, documentsAtom, documentsListingAtom, libraryFiltersAtom, selectedDocumentAtom, tagNamesAtom } from "../../state/dmsAtoms";
import { loadDocsAtom, loadDocumentKindsAtom, loadMoreDocsAtom } from "../../state/documentList";
import { libraryWrite } from "../../state/libraryWrite";
import { shareDocumentAtom, tellShared } from "../../state/share";
import type { DmsDocument, LibraryFilters } from "../../state/types";
import { SharePopover } from "../SharePopover";
import { useCorrespondents } from "../useCorrespondents";
import { FilterBar } from "./FilterBar";
import { LibraryRows } from "./LibraryRows";
import { LoadFailed } from "../../../../kit/LoadFailed";
import { COLOURS } from "../../../../kit/tokens";
import "../../../../kit/motion.css";
import "../dms.css";
import { toggled } from "../../../../kit/sets";

const isTyping = (target: EventTarget | null) => target instanceof HTMLElement && (target.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(target.tagName));

export function DocumentLibrary() {
  const navigate = useNavigate();
  const [params, setParams] = useSearchParams();
  const documents = useAtomValue(documentsAtom);
  const listing = useAtomValue(documentsListingAtom);
  const figures = useAtomValue(documentCountsAtom);
  const serverKinds = useAtomValue(documentKindsAtom);
  const correspondents = useCorrespondents();
  const tagNames = useAtomValue(tagNamesAtom);
  const [filters, setFilters] = useAtom(libraryFiltersAtom);
  const select = useSetAtom(selectedDocumentAtom);
  const loadDocs = useSetAtom(loadDocsAtom);
  const loadMore = useSetAtom(loadMoreDocsAtom);
  const loadKinds = useSetAtom(loadDocumentKindsAtom);
  const ensureTags = useSetAtom(ensureTagNamesAtom);
  const ensureClients = useSetAtom(ensureClientsAtom);
  const share = useSetAtom(shareDocumentAtom);
  const [collapsed, setCollapsed] = useState<Set<string>>(() => new Set());
  const [sharing, setSharing] = useState<{ doc: DmsDocument; anchor: HTMLElement | null } | null>(null);
  const searchBox = useRef<HTMLInputElement>(null);
  const root = useRef<HTMLDivElement>(null);
  const fromAddress = useRef(true);
  // When the address brings other filters, the first list waits for them.
  const [addressFilters] = useState(() => (hasFilterQuery(params) && listQueryKey({ ...filters, ...filtersFromQuery(params) }) !== listQueryKey(filters) ? filtersFromQuery(params) : null));
  const startedFromAddress = useRef(addressFilters !== null);
  const wanted = listQueryKey(filters);
  // Only typing waits for a pause: a search the address brings is asked for at once.
  const lastSearch = useRef(addressFilters ? addressFilters.search : filters.search);

  // Opening a workbook from here then finds the document worker started.
  useEffect(() => whenIdle(warmDocumentWorker), []);

  useEffect(() => {
    void loadKinds();
    ensureTags().catch((error) => console.error("loadTagNames:", error));
    ensureClients().catch((error) => console.error("loadClients:", error));
    if (hasFilterQuery(params)) setFilters((current) => ({ ...current, ...filtersFromQuery(params) }));
    // Only on first show: later address changes come from the page itself.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  // The list follows the filters; a failed load waits for Retry. The first run waits for the
  // filters the address gives. A list loaded for them already is shown while it is read again with
  // its figures: documents may have come or gone elsewhere since.
  useEffect(() => {
    if (startedFromAddress.current) {
      startedFromAddress.current = false;
      return;
    }
    if (listing.status !== "idle" && listing.query === wanted) {
      if (listing.status === "loaded") void loadDocs({ keepShown: true });
      return;
    }
    const typing = lastSearch.current !== filters.search;
    lastSearch.current = filters.search;
    if (!typing) {
      void loadDocs();
      return;
    }
    // The server is asked once typing pauses.
    const timer = setTimeout(() => void loadDocs(), SEARCH_PAUSE_MS);
    return () => clearTimeout(timer);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [wanted]);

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

  const types = useMemo(() => kindChoices(serverKinds, documents.map(docExtension), filters.types), [serverKinds, documents, filters.types]);
  const groups = useMemo(() => groupDocuments(documents, filters.groupBy), [documents, filters.groupBy]);
  const countOf = useCallback((key: string) => groupCount(figures, listing.query, filters.groupBy, key), [figures, listing.query, filters.groupBy]);
  const nearEnd = useCallback(() => void loadMore(), [loadMore]);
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
    const result = await libraryWrite(() => share({ id: target.id, userIds, roleIds }));
    if (result.ok) tellShared(result.value);
  };
  const toggleGroup = (key: string) =>
    setCollapsed((current) => toggled(current, key));

  const loading = listing.status === "idle" || listing.status === "loading";
  return (
    <div ref={root} id="dms-root" className="dms-root dms-scroll" style={{ position: "relative", height: "100%", overflowY: "auto", padding: "20px 28px", background: COLOURS.stone50 }}>
      <header style={{ display: "flex", alignItems: "center", gap: 12 }}>
        <div>
          <h1 style={{ margin: 0, fontSize: 22, fontWeight: 700 }}>Documents</h1>
          <p className="dms-mono" style={{ margin: "2px 0 0", fontSize: 11.5, color: COLOURS.muted }}>DMS · Smart Document Hub</p>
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
      <FilterBar filters={filters} change={change} clients={correspondents.clients} clientsNote={correspondents.note} tagNames={tagNames} types={types} searchBox={searchBox} />
      {listing.status === "stale" && <LoadFailed refresh message={listing.error ?? ""} onRetry={() => void loadDocs({ keepShown: true })} />}
      {listing.status === "failed" ? (
        <LoadFailed message={listing.error ?? ""} onRetry={() => void loadDocs()} />
      ) : loading ? (
        <div style={gridStyle}>
          {Array.from({ length: 6 }, (_, i) => (
            <div key={i} data-testid="doc-skeleton" className="dms-pulse" style={{ height: 280, borderRadius: 14, background: COLOURS.sand400 }} />
          ))}
        </div>
      ) : groups.length === 0 ? (
        <div style={{ textAlign: "center", padding: "60px 0", color: COLOURS.muted }}>
          <p style={{ fontSize: 15, fontWeight: 600, color: COLOURS.ink, margin: 0 }}>Aucun document trouvé</p>
          <p style={{ fontSize: 13 }}>Modifiez vos filtres pour afficher des résultats</p>
          {filtersActive(filters) && (
            <button type="button" onClick={() => change({ search: "", clientId: "all", tags: [], types: [] })} style={headerButton(true)}>
              Réinitialiser les filtres
            </button>
          )}
        </div>
      ) : (
        <>
          <LibraryRows scroller={root} groups={groups} groupBy={filters.groupBy} viewMode={filters.viewMode} collapsed={collapsed} countOf={countOf} toggleGroup={toggleGroup} onView={view} onShare={openShare} onNearEnd={nearEnd} />
          {listing.more === "loading" && (
            <p role="status" style={{ textAlign: "center", fontSize: 12.5, color: COLOURS.muted }}>
              Loading more documents…
            </p>
          )}
          {listing.more === "failed" && <LoadFailed compact message={listing.moreError ?? ""} onRetry={() => void loadMore()} />}
        </>
      )}
      {sharing && <SharePopover doc={sharing.doc} anchor={sharing.anchor} onClose={() => setSharing(null)} onConfirm={(u, r) => void confirmShare(u, r)} />}
    </div>
  );
}

/** Typing pauses this long before the server is asked. */
const SEARCH_PAUSE_MS = 250;

const gridStyle = { display: "grid", gridTemplateColumns: "repeat(auto-fill, minmax(216px, 1fr))", gap: 12 } as const;

function headerButton(dark: boolean) {
  return { display: "inline-flex", alignItems: "center", gap: 6, height: 34, padding: "0 14px", borderRadius: 9, border: dark ? 0 : `1px solid ${COLOURS.border}`, background: dark ? COLOURS.ink : COLOURS.surface, color: dark ? COLOURS.surface : COLOURS.ink, fontSize: 13, fontWeight: 600, cursor: "pointer" } as const;
}
