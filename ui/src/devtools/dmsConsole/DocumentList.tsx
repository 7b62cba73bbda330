import { formatSize, mimeSubtype } from "./consoleRules";
import { formatDate } from "../../kit/dates";
import type { ConsoleData } from "./useConsoleData";

const RANGES = [
  { value: "6m", label: "Last 6 months" },
  { value: "1y", label: "Last year" },
  { value: "all", label: "All time" },
];

export function DocumentList({ data, selected, onSelect }: { data: ConsoleData; selected: string | null; onSelect: (id: string) => void }) {
  const { filters, setFilters } = data;
  const set = (patch: Partial<typeof filters>) => setFilters({ ...filters, ...patch });
  return (
    <div className="dms-documents">
      <div className="dms-row dms-filters">
        <select aria-label="Period" value={filters.range} onChange={(event) => set({ range: event.target.value })}>
          {RANGES.map((range) => (
            <option key={range.value} value={range.value}>
              {range.label}
            </option>
          ))}
        </select>
        <input placeholder="Search title…" value={filters.search} onChange={(event) => set({ search: event.target.value })} />
        <input placeholder="Type" value={filters.doc_type} onChange={(event) => set({ doc_type: event.target.value })} />
        <select aria-label="Tag filter" value={filters.tag_id} onChange={(event) => set({ tag_id: event.target.value })}>
          <option value="">All tags</option>
          {data.tags.map((tag) => (
            <option key={tag.id} value={tag.id}>
              {tag.name}
            </option>
          ))}
        </select>
        <select aria-label="Client filter" value={filters.client_id} onChange={(event) => set({ client_id: event.target.value })}>
          <option value="">All clients</option>
          {data.clients.map((client) => (
            <option key={client.id} value={client.id}>
              {client.name}
            </option>
          ))}
        </select>
        <button onClick={() => void data.reloadDocuments()} disabled={data.loading}>
          {data.loading ? "…" : "Refresh"}
        </button>
      </div>
      {data.documents.length === 0 ? (
        <p className="dms-muted">No documents</p>
      ) : (
        <ul className="dms-list">
          {data.documents.map((doc) => (
            <li key={doc.id}>
              <button className={`dms-doc${doc.id === selected ? " selected" : ""}`} onClick={() => onSelect(doc.id)} data-testid="dms-doc">
                <strong>{doc.title}</strong>
                <span>{doc.doc_type}</span>
                <span>{doc.client_name ?? ""}</span>
                <span>{formatSize(doc.size_bytes)}</span>
                <span>{formatDate(doc.created_at) || "—"}</span>
                <span className="dms-tags">
                  {(doc.tags ?? []).map((tag) => (
                    <span key={tag.id} className="dms-tag" style={{ background: tag.color }}>
                      {tag.name}
                    </span>
                  ))}
                </span>
                <span className="dms-mime">{mimeSubtype(doc.mime_type)}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
