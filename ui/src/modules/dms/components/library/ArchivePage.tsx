import { Search, X } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { useNavigate } from "react-router-dom";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { formatDocDate } from "../../lib/helpers";
import { ensureClientsAtom, loadArchivedAtom } from "../../state/actions";
import { archivedDocumentsAtom, clientsAtom, selectedDocumentAtom } from "../../state/dmsAtoms";
import type { DmsDocument } from "../../state/types";
import { Badge } from "../kit";
import { DocTile } from "./DocTile";
import { COLOURS } from "../../../../kit/tokens";
import "../../../../kit/motion.css";
import "../dms.css";
import { Named } from "../../../../kit/Isolate";

const plural = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "s"}`;

export function ArchivePage() {
  const navigate = useNavigate();
  const docs = useAtomValue(archivedDocumentsAtom);
  const clients = useAtomValue(clientsAtom);
  const loadArchived = useSetAtom(loadArchivedAtom);
  const ensureClients = useSetAtom(ensureClientsAtom);
  const select = useSetAtom(selectedDocumentAtom);
  const [search, setSearch] = useState("");

  useEffect(() => {
    ensureClients().catch((error) => console.error("loadClients:", error));
    void loadArchived();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const clientOf = (doc: DmsDocument) => clients.find((c) => c.id === doc.client);
  const wanted = search.trim().toLowerCase();
  const shown = docs.filter((doc) => !wanted || doc.title.toLowerCase().includes(wanted) || (clientOf(doc)?.name ?? "").toLowerCase().includes(wanted));
  const years = useMemo(() => {
    const byYear = new Map<string, DmsDocument[]>();
    for (const doc of shown) byYear.set(doc.date.slice(0, 4), [...(byYear.get(doc.date.slice(0, 4)) ?? []), doc]);
    return [...byYear.entries()].sort(([a], [b]) => b.localeCompare(a));
  }, [shown]);
  const open = (doc: DmsDocument) => {
    select(doc);
    navigate("/dms/main/view");
  };

  return (
    <div className="dms-root dms-scroll" style={{ height: "100%", overflowY: "auto", padding: "20px 28px", background: COLOURS.stone50 }}>
      <h1 style={{ margin: 0, fontSize: 22 }}>Archive</h1>
      <p className="dms-mono" style={{ margin: "2px 0 14px", fontSize: 11.5, color: COLOURS.muted }}>{`DMS · ${plural(docs.length, "archived document")}`}</p>
      {docs.length > 0 && (
        <label style={{ display: "flex", alignItems: "center", gap: 6, maxWidth: 360, height: 34, padding: "0 10px", borderRadius: 9, border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, marginBottom: 14 }}>
          <Search size={14} color={COLOURS.faint} />
          <input value={search} onChange={(e) => setSearch(e.target.value)} placeholder="Search archived documents…" style={{ border: 0, outline: "none", flex: 1, fontSize: 13 }} />
          {search && (
            <button type="button" aria-label="Clear search" onClick={() => setSearch("")} style={{ border: 0, background: "transparent", cursor: "pointer" }}>
              <X size={13} />
            </button>
          )}
        </label>
      )}
      {docs.length === 0 ? (
        <Empty title="No archived documents" text="Archived documents from the document viewer will appear here" />
      ) : shown.length === 0 ? (
        <Empty title={`No results for "${search}"`} text="" />
      ) : (
        years.map(([year, list]) => (
          <section key={year} aria-label={year} style={{ marginBottom: 18 }}>
            <h2 style={{ fontSize: 13, margin: "0 0 8px", display: "flex", gap: 8 }}>
              {year} <span style={{ color: COLOURS.faint, fontWeight: 500 }}>{plural(list.length, "doc")}</span>
            </h2>
            <div style={{ background: COLOURS.surface, border: `1px solid ${COLOURS.hairline}`, borderRadius: 12, overflow: "hidden" }}>
              {list.map((doc) => {
                const client = clientOf(doc);
                return (
                  <button key={doc.id} type="button" data-testid="archive-row" onClick={() => open(doc)} className="dms-row-hover" style={{ width: "100%", display: "flex", alignItems: "center", gap: 12, padding: "10px 14px", border: 0, borderBottom: `1px solid ${COLOURS.grey100}`, background: "transparent", cursor: "pointer", textAlign: "left" }}>
                    <DocTile type={doc.type} />
                    <span style={{ flex: 1, minWidth: 0 }}>
                      <span style={{ display: "block", fontWeight: 600, fontSize: 13 }}><Named text={doc.title} /></span>
                      {client && <span style={{ display: "block", fontSize: 11.5, color: COLOURS.muted }}>{client.city ? `${client.name} · ${client.city}` : client.name}</span>}
                    </span>
                    <Badge type={doc.type} />
                    <span style={{ fontSize: 12, color: COLOURS.muted, width: 110 }}>
                      <bdi>{formatDocDate(doc.date)}</bdi>
                    </span>
                    <span className="dms-mono" style={{ fontSize: 11.5, color: COLOURS.muted, width: 70, textAlign: "right" }}>
                      <bdi>{doc.size}</bdi>
                    </span>
                  </button>
                );
              })}
            </div>
          </section>
        ))
      )}
    </div>
  );
}

export function Empty({ title, text }: { title: string; text: string }) {
  return (
    <div style={{ textAlign: "center", padding: "60px 0" }}>
      <p style={{ fontSize: 15, fontWeight: 600, margin: 0 }}>{title}</p>
      {text && <p style={{ fontSize: 13, color: COLOURS.muted }}>{text}</p>}
    </div>
  );
}
