import { useCallback, useEffect, useState } from "react";
import { LoadFailed } from "../../../kit/LoadFailed";
import { errorMessage } from "../../../kit/loadable";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { loadStorageStatsAtom } from "../state/actions";
import { storageStatsAtom } from "../state/dmsAtoms";
import { card, PageShell } from "./PageShell";
import { formatStorageBytes, readStats, type StatRow } from "./storageBytes";
import { CutName, Ltr } from "../../../kit/Isolate";
import { COLOURS } from "../../../kit/tokens";
import "../../../kit/motion.css";
import "../components/dms.css";

/** `rows` is null while no figures are read: the section then says nothing, not "No data yet". */
const NOT_READ = "—";

function Section({ title, rows }: { title: string; rows: StatRow[] | null }) {
  if (rows === null) {
    return (
      <section aria-label={title} style={{ ...card, padding: 14, marginBottom: 12 }}>
        <h2 style={{ fontSize: 13, margin: 0 }}>{title}</h2>
      </section>
    );
  }
  const largest = Math.max(1, ...rows.map((row) => row.bytes));
  return (
    <section aria-label={title} style={{ ...card, padding: 14, marginBottom: 12 }}>
      <h2 style={{ fontSize: 13, margin: "0 0 10px" }}>{title}</h2>
      {rows.length === 0 ? (
        <p style={{ margin: 0, fontSize: 12.5, color: COLOURS.faint }}>No data yet</p>
      ) : (
        // Two places may share a name: a row is its place in the answer's order.
        rows.map((row, index) => (
          <div key={index} data-testid="stat-row" style={{ display: "flex", alignItems: "center", gap: 10, fontSize: 12.5, padding: "4px 0" }}>
            <span style={{ width: 130, flexShrink: 0 }}>
              <CutName text={row.label} />
            </span>
            <span style={{ flex: 1, height: 8, borderRadius: 4, background: COLOURS.grey100 }}>
              <span style={{ display: "block", height: 8, borderRadius: 4, background: COLOURS.ink, width: `${(row.bytes * 100) / largest}%` }} />
            </span>
            <span className="dms-mono" style={{ width: 80, textAlign: "right" }}>
              <Ltr>{formatStorageBytes(row.bytes)}</Ltr>
            </span>
            <span style={{ width: 40, textAlign: "right", color: COLOURS.muted }}>{row.count}</span>
          </div>
        ))
      )}
    </section>
  );
}

export function StorageStatsPage() {
  const stored = useAtomValue(storageStatsAtom);
  const stats = readStats(stored);
  const loadStats = useSetAtom(loadStorageStatsAtom);
  // A failed read is told with a retry; figures read before stay shown beside it.
  const [failure, setFailure] = useState<string | null>(null);
  const load = useCallback(
    () =>
      loadStats().then(
        () => setFailure(null),
        (error: unknown) => setFailure(errorMessage(error, "")),
      ),
    [loadStats],
  );
  useEffect(() => {
    void load();
  }, [load]);
  // Figures not read yet (loading, or the read failed) show no number: a dash, never 0.
  const figures: [string, string][] = [
    ["Total used", stats ? formatStorageBytes(stats.total_bytes) : NOT_READ],
    ["Documents", stats ? stats.document_count.toLocaleString() : NOT_READ],
    ["Types", stats ? String(stats.by_type.length) : NOT_READ],
    ["Months", stats ? String(stats.by_month.length) : NOT_READ],
  ];
  return (
    <PageShell title="Storage" subtitle="DMS · usage stats and breakdown">
      {failure !== null && <LoadFailed message={failure} refresh={stored !== null} onRetry={() => void load()} />}
      <div style={{ display: "grid", gridTemplateColumns: "repeat(4, 1fr)", gap: 10, marginBottom: 14 }}>
        {figures.map(([label, value]) => (
          <div key={label} style={{ ...card, padding: "10px 14px" }}>
            <div style={{ fontSize: 11, color: COLOURS.muted, textTransform: "uppercase" }}>{label}</div>
            <div data-testid={`figure-${label}`} style={{ fontSize: 20, fontWeight: 700 }}>
              <Ltr>{value}</Ltr>
            </div>
          </div>
        ))}
      </div>
      <Section title="By document type" rows={stats?.by_type ?? null} />
      <Section title="By month" rows={stats?.by_month ?? null} />
      <Section title="By storage place" rows={stats?.by_storage_place ?? null} />
    </PageShell>
  );
}
