import { useEffect, useState } from "react";
import { Download, RefreshCw, Trash2 } from "lucide-react";
import { STORAGE_FIGURES, STORAGE_QUOTA_MB } from "../sampleData";
import { formatMegabytes, percentUsed } from "../storageFigures";
import { Button, PageHeader, ProgressBar, Section, Select, SettingRow, StatTile, Toggle } from "../primitives";
import { ink } from "../palette";
import "../../kit/motion.css";

const SYNC_MS = 1500;
const usedMb = STORAGE_FIGURES.reduce((sum, f) => sum + f.mb, 0);
const cacheMb = STORAGE_FIGURES.find((f) => f.label === "Cache")?.mb ?? 0;
const options = (...labels: string[]) => labels.map((label) => ({ value: label, label }));

export function StoragePage() {
  const [syncing, setSyncing] = useState(false);
  const [offlineFirst, setOfflineFirst] = useState(true);
  const [syncInterval, setSyncInterval] = useState("Every 15 min");
  const [wifiOnly, setWifiOnly] = useState(true);
  const [media, setMedia] = useState("Wi-Fi only");
  const [cacheLimit, setCacheLimit] = useState(2048);

  useEffect(() => {
    if (!syncing) return;
    const timer = setTimeout(() => setSyncing(false), SYNC_MS);
    return () => clearTimeout(timer);
  }, [syncing]);

  return (
    <div>
      <PageHeader
        title="Storage & Sync"
        desc="Control offline behavior, sync cadence, and local footprint."
        actions={
          <Button primary disabled={syncing} onClick={() => setSyncing(true)}>
            <RefreshCw size={12} style={syncing ? { animation: "vesk-spin 1s linear infinite" } : undefined} />
            {syncing ? "Syncing…" : "Sync now"}
          </Button>
        }
      />
      <Section title="Local storage">
        <div style={{ display: "flex", alignItems: "baseline", gap: 8, padding: "6px 0" }}>
          <strong style={{ fontSize: 18 }}>{`${formatMegabytes(usedMb)} of ${formatMegabytes(STORAGE_QUOTA_MB)}`}</strong>
          <span style={{ fontSize: 12, color: ink[500] }}>{percentUsed(usedMb, STORAGE_QUOTA_MB)}</span>
        </div>
        <ProgressBar value={usedMb} max={STORAGE_QUOTA_MB} tint="emerald" />
        <div style={{ marginTop: 12 }}>
          {STORAGE_FIGURES.map((f) => (
            <div key={f.label} style={{ display: "flex", alignItems: "center", gap: 12, padding: "4px 0", fontSize: 12 }}>
              <span style={{ width: 140 }}>{f.label}</span>
              <div style={{ flex: 1 }}>
                <ProgressBar value={f.mb} max={usedMb} tint="gray" />
              </div>
              <span style={{ width: 70, textAlign: "end", color: ink[500] }}>{formatMegabytes(f.mb)}</span>
            </div>
          ))}
        </div>
      </Section>
      <div style={{ display: "flex", gap: 12, marginBottom: 16 }}>
        <StatTile label="Last sync" value="2 min" sub="ago · all good" />
        <StatTile label="Pending changes" value="0" sub="nothing to upload" />
        <StatTile label="Conflicts" value="0" sub="no conflicts" />
      </div>
      <Section title="Sync">
        <SettingRow label="Offline-first">
          <Toggle label="Offline-first" value={offlineFirst} onChange={setOfflineFirst} />
        </SettingRow>
        <SettingRow label="Sync interval">
          <Select
            label="Sync interval"
            value={syncInterval}
            onChange={setSyncInterval}
            options={options("Real-time", "Every 5 min", "Every 15 min", "Every hour", "Manual only")}
          />
        </SettingRow>
        <SettingRow label="Sync on Wi-Fi only">
          <Toggle label="Sync on Wi-Fi only" value={wifiOnly} onChange={setWifiOnly} />
        </SettingRow>
        <SettingRow label="Media downloads">
          <Select label="Media downloads" value={media} onChange={setMedia} options={options("Always", "Wi-Fi only", "Never")} />
        </SettingRow>
      </Section>
      <Section title="Cache">
        <SettingRow
          label="Cache limit"
          desc={`${formatMegabytes(cacheLimit)} of ${formatMegabytes(STORAGE_QUOTA_MB)} quota`}
        >
          <input
            type="range"
            aria-label="Cache limit"
            min={256}
            max={5120}
            step={256}
            value={cacheLimit}
            onChange={(e) => setCacheLimit(Number(e.target.value))}
          />
        </SettingRow>
        <div style={{ display: "flex", gap: 8, paddingTop: 10 }}>
          <Button>
            <Download size={12} /> Preload workspace
          </Button>
          <Button>
            <Trash2 size={12} /> {`Clear cache (${formatMegabytes(cacheMb)})`}
          </Button>
        </div>
      </Section>
    </div>
  );
}
